#pragma once

// Where synthesized sound goes: the sound device, or files for checks on machines without one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace tobrin::speech {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    /// Plays mono 16-bit samples and returns when they are out, or soon after stopped()
    /// turns true. Returns an error text, empty on success.
    virtual std::string Play(std::span<const std::int16_t> samples, const std::function<bool()>& stopped) = 0;
};

/// Opens the sound device (an ALSA name such as "default") for sampleRate; returns null and
/// sets error when there is none.
std::unique_ptr<SoundOutput> OpenSoundDevice(const std::string& device, int sampleRate, std::string& error);

/// Writes every sound played into its own file in directory: 0001.wav, 0002.wav, ...
std::unique_ptr<SoundOutput> MakeWavDirectoryOutput(const std::filesystem::path& directory, int sampleRate);

}  // namespace tobrin::speech
