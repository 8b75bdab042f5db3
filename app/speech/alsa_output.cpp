#include "sound_output.h"

#include <alsa/asoundlib.h>

namespace tobrin::speech {

namespace {

constexpr unsigned kLatencyMicroseconds = 100000;  // how long a Stop may still be heard
constexpr std::size_t kChunkFrames = 1024;         // how often a Stop is looked for

// ALSA would print its own complaints on standard error; the speaker reports failures itself.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

class AlsaOutput : public SoundOutput {
public:
    explicit AlsaOutput(snd_pcm_t* pcm) : pcm_(pcm) {}
    ~AlsaOutput() override { snd_pcm_close(pcm_); }

    std::string Play(std::span<const std::int16_t> samples, const std::function<bool()>& stopped) override {
        std::size_t done = 0;
        while (done < samples.size()) {
            if (stopped()) {
                snd_pcm_drop(pcm_);
                return Prepare();
            }
            const std::size_t frames = std::min(kChunkFrames, samples.size() - done);
            snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples.data() + done, frames);
            if (written < 0) written = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
            if (written < 0) return snd_strerror(static_cast<int>(written));
            done += static_cast<std::size_t>(written);
        }
        snd_pcm_drain(pcm_);
        return Prepare();
    }

private:
    // After a drain or a drop the device needs preparing before it takes sound again.
    std::string Prepare() {
        const int result = snd_pcm_prepare(pcm_);
        return result < 0 ? snd_strerror(result) : "";
    }

    snd_pcm_t* pcm_;
};

}  // namespace

std::unique_ptr<SoundOutput> OpenSoundDevice(const std::string& device, int sampleRate, std::string& error) {
    snd_lib_error_set_handler(Quiet);
    snd_pcm_t* pcm = nullptr;
    // Opened without blocking, so that a device held by another program fails instead of waiting.
    int result = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (result >= 0) result = snd_pcm_nonblock(pcm, 0);
    if (result >= 0) {
        result = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                    static_cast<unsigned>(sampleRate), 1, kLatencyMicroseconds);
    }
    if (result < 0) {
        error = snd_strerror(result);
        if (pcm) snd_pcm_close(pcm);
        return nullptr;
    }
    return std::make_unique<AlsaOutput>(pcm);
}

}  // namespace tobrin::speech
