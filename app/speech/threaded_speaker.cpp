/*
 * Callers queue jobs and return at once, while one worker thread synthesizes and plays them in
 * order. The lock guards the queue and flags but is released during the slow work. A generation
 * number, raised by each Speak and Stop, tells the worker that the speech in hand is out of date.
 * The worker does not write to progress_ itself: it leaves notes, which the next call from outside
 * prints.
 */
#include "threaded_speaker.h"

#include "presentation/speech/sound_effects.h"
#include "text/codepage.h"

namespace tobrin::speech {

ThreadedSpeaker::ThreadedSpeaker(SpeakerParts parts, std::ostream& progress)
    : progress_(progress),
      chooser_(std::move(parts.voices), progress),
      synthesize_(std::move(parts.synthesize)),
      output_(std::move(parts.output)),
      effectsOn_(parts.effects) {
    // Filled before the thread starts and not changed afterwards, so jobs can point into the map.
    for (const char* name : {"show", "hide", "gesture"}) effects_[name] = MakeSoundEffect(name, parts.sampleRate);
    worker_ = std::thread([this] { Run(); });
}

ThreadedSpeaker::~ThreadedSpeaker() {
    {
        std::lock_guard guard(lock_);
        quit_ = true;
        // Cuts off speech being made or played; effects watch quit_ instead.
        ++generation_;
    }
    wake_.notify_all();
    worker_.join();
    WriteNotes();
}

void ThreadedSpeaker::Speak(const std::string& text, const std::string& engineId) {
    WriteNotes();
    const std::optional<std::string> voice = output_ ? chooser_.Choose(engineId) : std::nullopt;
    std::string utf8 = voice ? Cp1250ToUtf8(text) : std::string();
    {
        std::lock_guard guard(lock_);
        const std::uint64_t generation = ++generation_;
        // Newer speech replaces what waits, while queued effects stay. This happens even when no
        // voice was found, so the old text falls silent anyway.
        DropQueuedSpeech();
        speaking_ = voice && !broken_;
        if (speaking_) jobs_.push_back({true, std::move(utf8), *voice, generation, nullptr});
    }
    wake_.notify_all();
}

void ThreadedSpeaker::Stop() {
    WriteNotes();
    std::lock_guard guard(lock_);
    ++generation_;
    DropQueuedSpeech();
    speaking_ = false;
}

void ThreadedSpeaker::PlayEffect(const std::string& name) {
    WriteNotes();
    const auto effect = effects_.find(name);
    if (!output_ || !effectsOn_ || effect == effects_.end()) return;
    {
        std::lock_guard guard(lock_);
        if (broken_) return;
        // Effects carry generation 0, which is not looked at: Stop does not end them.
        jobs_.push_back({false, "", "", 0, &effect->second});
    }
    wake_.notify_all();
}

void ThreadedSpeaker::WaitUntilSilent() {
    {
        std::unique_lock guard(lock_);
        // busy_ is needed because a job being played has already left the queue.
        silent_.wait(guard, [this] { return jobs_.empty() && !busy_; });
    }
    WriteNotes();
}

void ThreadedSpeaker::DropQueuedSpeech() {
    std::erase_if(jobs_, [](const Job& job) { return job.speech; });
}

void ThreadedSpeaker::WriteNotes() {
    std::vector<std::string> notes;
    {
        std::lock_guard guard(lock_);
        // Swapped out so that the slow writing happens without the lock.
        notes.swap(notes_);
    }
    for (const std::string& note : notes) progress_ << note << '\n' << std::flush;
}

void ThreadedSpeaker::Run() {
    std::unique_lock guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return quit_ || !jobs_.empty(); });
        if (quit_) break;
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        const bool broken = broken_;
        guard.unlock();
        // After a failure jobs are still taken and dropped, so that WaitUntilSilent can return.
        if (!broken) Carry(job);
        guard.lock();
        busy_ = false;
        // If text 4 is ending when Speak has already queued 5, speaking_ belongs to 5 and must
        // stay true.
        if (job.speech && job.generation == generation_) speaking_ = false;
        if (jobs_.empty()) silent_.notify_all();
    }
    jobs_.clear();
    busy_ = false;
    speaking_ = false;
    silent_.notify_all();
}

// Runs on the worker without the lock: synthesis and playing take their time.
void ThreadedSpeaker::Carry(const Job& job) {
    const std::uint64_t generation = job.generation;
    const auto stopped = job.speech ? std::function<bool()>([this, generation] { return generation_ != generation; })
                                    : std::function<bool()>([this] { return quit_.load(); });
    std::vector<std::int16_t> said;
    if (job.speech) said = synthesize_(job.text, job.voice, stopped);
    // A Stop during synthesis ends the job before the output is touched.
    if (stopped()) return;
    const std::string error = output_->Play(job.speech ? said : *job.effect, stopped);
    if (error.empty()) return;
    std::lock_guard guard(lock_);
    // Stays set, so one failure gives one note and later calls queue nothing.
    broken_ = true;
    notes_.push_back("mowa: dzwiek przestal dzialac (" + error + "), dalej bez dzwieku");
}

}  // namespace tobrin::speech
