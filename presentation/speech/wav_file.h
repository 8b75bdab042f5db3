#pragma once

// The bytes of a WAV file holding mono 16-bit sound.

#include <cstdint>
#include <span>
#include <string>

namespace tobrin {

/// Returns a whole RIFF/WAVE file (PCM, one channel, 16 bits, little-endian) of samples.
std::string EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace tobrin
