#pragma once

// Reads back the WAV files the speech writes, and measures how loud a sound is.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tobrin::test {

struct Wav {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

inline std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

/// Returns the sound of a canonical 44-byte-header PCM WAV file, or nothing when bytes are not one.
inline std::optional<Wav> ReadWav(const std::string& bytes) {
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
        bytes.compare(36, 4, "data") != 0 || LittleEndian(bytes, 4, 4) != bytes.size() - 8 ||
        LittleEndian(bytes, 20, 2) != 1 || LittleEndian(bytes, 40, 4) != bytes.size() - 44) {
        return std::nullopt;
    }
    Wav wav;
    wav.channels = static_cast<int>(LittleEndian(bytes, 22, 2));
    wav.sampleRate = static_cast<int>(LittleEndian(bytes, 24, 4));
    wav.bitsPerSample = static_cast<int>(LittleEndian(bytes, 34, 2));
    if (LittleEndian(bytes, 28, 4) !=
        static_cast<std::uint32_t>(wav.sampleRate * wav.channels * wav.bitsPerSample / 8)) {
        return std::nullopt;
    }
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, at, 2)));
    }
    return wav;
}

/// Root mean square of samples, in the sample's own units (0 to 32767).
inline double Rms(const std::vector<std::int16_t>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

inline int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

}  // namespace tobrin::test
