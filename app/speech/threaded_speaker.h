#pragma once

// A Speaker that synthesizes and plays on a worker thread of its own, so that the host's
// thread never waits for sound. Everything the worker has to report reaches the progress
// output on the host's thread, at its next call.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/speech/sound_output.h"
#include "presentation/speech/speaker.h"
#include "presentation/speech/voice_choice.h"

namespace tobrin::speech {

/// Turns UTF-8 text into samples with a voice of the catalog; stops early once stopped().
using Synthesize = std::function<std::vector<std::int16_t>(const std::string& utf8Text, const std::string& voice,
                                                           const std::function<bool()>& stopped)>;

struct SpeakerParts {
    VoiceCatalog voices;
    Synthesize synthesize;
    std::unique_ptr<SoundOutput> output;  // null: nothing is ever heard
    int sampleRate = 22050;
    bool effects = true;  // false: PlayEffect does nothing
};

class ThreadedSpeaker : public Speaker {
public:
    ThreadedSpeaker(SpeakerParts parts, std::ostream& progress);
    ~ThreadedSpeaker() override;

    void Speak(const std::string& text, const std::string& engineId) override;
    bool Speaking() const override { return speaking_; }
    void Stop() override;
    void PlayEffect(const std::string& name) override;

    /// Blocks until everything asked for has been played (or dropped).
    void WaitUntilSilent();

private:
    struct Job {
        bool speech;
        std::string text;  // UTF-8 for speech
        std::string voice;
        std::uint64_t generation;
        const std::vector<std::int16_t>* effect;
    };

    void Run();
    void Carry(const Job& job);
    void DropQueuedSpeech();
    void WriteNotes();

    std::ostream& progress_;
    VoiceChooser chooser_;
    Synthesize synthesize_;
    std::unique_ptr<SoundOutput> output_;
    bool effectsOn_;
    std::map<std::string, std::vector<std::int16_t>> effects_;

    mutable std::mutex lock_;
    std::condition_variable wake_;    // a job or the end
    std::condition_variable silent_;  // the queue ran dry
    std::deque<Job> jobs_;
    bool busy_ = false;
    std::atomic<bool> quit_ = false;
    bool broken_ = false;                        // the output failed; nothing more is played
    std::vector<std::string> notes_;             // the worker's reports, waiting for the host's thread
    std::atomic<std::uint64_t> generation_ = 0;  // moves on with every Speak and Stop
    std::atomic<bool> speaking_ = false;
    std::thread worker_;  // last: starts once everything above is ready
};

}  // namespace tobrin::speech
