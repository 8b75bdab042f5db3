/*
 * Saves each sound as a numbered WAV file in a directory instead of playing it. Play encodes the
 * samples in memory, writes them in one go and returns an empty string, or a message when the file
 * could not be written.
 */
#include <cstdio>
#include <fstream>

#include "presentation/speech/wav_file.h"
#include "sound_output.h"

namespace tobrin::speech {

namespace {

class WavDirectoryOutput : public SoundOutput {
public:
    WavDirectoryOutput(std::filesystem::path directory, int sampleRate)
        : directory_(std::move(directory)), sampleRate_(sampleRate) {}

    std::string Play(std::span<const std::int16_t> samples, const std::function<bool()>&) override {
        // The name comes from the counter alone, never from what was said.
        char name[32];
        // The counter is raised before use, so the first file is 0001.wav. A new object counts
        // from one again and overwrites files of the same name.
        std::snprintf(name, sizeof name, "%04u.wav", ++count_);
        const std::filesystem::path path = directory_ / name;
        const std::string bytes = EncodeWav(samples, sampleRate_);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk is noticed before the stream is
        // tested below.
        file.close();
        return file ? "" : "nie udalo sie zapisac " + path.string();
    }

private:
    std::filesystem::path directory_;
    int sampleRate_;
    unsigned count_ = 0;
};

}  // namespace

std::unique_ptr<SoundOutput> MakeWavDirectoryOutput(const std::filesystem::path& directory, int sampleRate) {
    return std::make_unique<WavDirectoryOutput>(directory, sampleRate);
}

}  // namespace tobrin::speech
