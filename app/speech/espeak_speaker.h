#pragma once

// The speech of Tobrin: espeak-ng voices, played on the sound device or written to files.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/speech/threaded_speaker.h"
#include "presentation/speech/speaker.h"

namespace tobrin::speech {

/// Speaks on soundDevice (an ALSA device name). Without espeak-ng's data or without the
/// device it speaks nothing and says so in one line on progress.
std::unique_ptr<ThreadedSpeaker> MakeDeviceSpeaker(const std::string& soundDevice, std::ostream& progress);

/// Writes every spoken line into directory as 0001.wav, 0002.wav, ...; plays no effects.
std::unique_ptr<ThreadedSpeaker> MakeWavSpeaker(const std::filesystem::path& directory, std::ostream& progress);

}  // namespace tobrin::speech

namespace tobrin {

/// The character's speaker: espeak-ng on the default sound device.
std::unique_ptr<Speaker> MakeEspeakSpeaker(std::ostream& progress);

}  // namespace tobrin
