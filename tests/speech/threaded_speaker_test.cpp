// The worker-thread speaker with a synthesizer and an output of the test's own. The output
// can hold a sound "playing" until the test lets it go, so that what happens meanwhile shows.

#include "app/speech/threaded_speaker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "presentation/settings.h"
#include "presentation/speech/sound_effects.h"
#include "text/codepage.h"

namespace tobrin::speech {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

constexpr int kRate = 22050;

// One finished Play call, recorded whether it was cut off or played out.
struct Sound {
    std::vector<std::int16_t> samples;
    bool stopped;  // ended by stopped() rather than played out
};

// What the fake output and synthesizer saw, shared with the test.
struct Stage {
    std::mutex lock;
    std::condition_variable changed;
    // Tests set this without the lock before they start a sound, as no Play can be reading it
    // then; once one has started, it is cleared through Release.
    bool held = false;  // true: a sound keeps playing until released or stopped
    // Counts Play calls and is never reset, so a test waits for the second sound with 2.
    int started = 0;
    std::vector<Sound> played;
    std::vector<std::pair<std::string, std::string>> synthesized;  // UTF-8 text, voice
    std::string failure;                                           // what Play reports

    // Needs no notify: Play polls held and does not wait on changed.
    void Release() {
        std::lock_guard guard(lock);
        held = false;
    }
    // Blocks the test until the worker is inside Play. The count is compared with >=, so if the
    // sound has already started this returns at once. There is no time limit: if the sound never
    // starts, the test hangs.
    void AwaitStarted(int count) {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return started >= count; });
    }
};

class StageOutput : public SoundOutput {
public:
    explicit StageOutput(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}

    // Runs on the speaker's worker thread. It announces the start, then loops until held is false
    // or the speaker asks it to stop, and only then records the sound, so a sound still playing
    // has no entry in played.
    std::string Play(std::span<const std::int16_t> samples, const std::function<bool()>& stopped) override {
        {
            std::lock_guard guard(stage_->lock);
            ++stage_->started;
        }
        stage_->changed.notify_all();
        for (;;) {
            {
                std::lock_guard guard(stage_->lock);
                if (!stage_->held) break;
            }
            // A stop request does not signal changed, so it has to be polled; the yield lets the
            // test thread run in between.
            if (stopped()) break;
            std::this_thread::yield();
        }
        std::lock_guard guard(stage_->lock);
        // Asked again here, so the flag tells whether a stop was requested by now, also when held
        // ended the loop. The sound is recorded before failure is returned, so a failing Play
        // still leaves an entry.
        stage_->played.push_back({{samples.begin(), samples.end()}, stopped()});
        return stage_->failure;
    }

private:
    std::shared_ptr<Stage> stage_;
};

// One sample per byte of text, so that what was played shows what was said.
std::vector<std::int16_t> SamplesOf(const std::string& utf8) {
    // Bytes above 127 may turn negative, depending on the sign of char; expected values pass
    // through here too, so they match.
    return std::vector<std::int16_t>(utf8.begin(), utf8.end());
}

class ThreadedSpeakerTest : public ::testing::Test {
protected:
    // Builds a speaker on the current stage. A test that wants another stage must set it before
    // this call, since the parts keep their own pointer to the one they were given.
    void Make(bool withOutput = true, bool effects = true) {
        SpeakerParts parts;
        parts.voices = VoiceCatalog{{"pl", "en"}, {"f3"}};
        // Captures a copy of the shared pointer, so the worker does not reach into the fixture.
        // The stop callback is ignored, so interruptions show in the output alone.
        parts.synthesize = [stage = stage](const std::string& text, const std::string& voice,
                                           const std::function<bool()>&) {
            std::lock_guard guard(stage->lock);
            stage->synthesized.emplace_back(text, voice);
            return SamplesOf(text);
        };
        if (withOutput) parts.output = std::make_unique<StageOutput>(stage);
        parts.sampleRate = kRate;
        parts.effects = effects;
        speaker = std::make_unique<ThreadedSpeaker>(std::move(parts), progress);
    }

    // Read once the speaker is silent: the worker touches the stage no more.
    const std::vector<Sound>& Played() const { return stage->played; }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::ostringstream progress;
    // Last member, so destroyed first: its worker must end while progress, which the speaker was
    // given, still exists.
    std::unique_ptr<ThreadedSpeaker> speaker;
};

TEST_F(ThreadedSpeakerTest, SpeaksTheLineInUtf8WithTheChosenVoice) {
    Make();
    const struct {
        std::string id;
        const char* voice;
    } cases[] = {{kDefaultTtsEngine, "pl"}, {"pl+f3", "pl+f3"}, {"en", "en"}};
    for (const auto& c : cases) {
        speaker->Speak(" cześć", c.id);
        speaker->WaitUntilSilent();
    }
    const std::string said = Cp1250ToUtf8(" cześć");
    EXPECT_THAT(stage->synthesized, ElementsAre(Pair(said, "pl"), Pair(said, "pl+f3"), Pair(said, "en")));
    ASSERT_EQ(Played().size(), 3u);
    for (const auto& played : Played()) {
        EXPECT_EQ(played.samples, SamplesOf(said));
        EXPECT_FALSE(played.stopped);
    }
    EXPECT_FALSE(speaker->Speaking());
    EXPECT_EQ(progress.str(), "");
}

TEST_F(ThreadedSpeakerTest, SpeakingLastsUntilTheWordsAreOut) {
    Make();
    stage->held = true;
    speaker->Speak("raz", kDefaultTtsEngine);
    EXPECT_TRUE(speaker->Speaking());  // at once, before the worker took it
    stage->AwaitStarted(1);
    EXPECT_TRUE(speaker->Speaking());
    stage->Release();
    speaker->WaitUntilSilent();
    EXPECT_FALSE(speaker->Speaking());
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_FALSE(Played()[0].stopped);
}

TEST_F(ThreadedSpeakerTest, StopInterruptsTheLineAtOnce) {
    Make();
    stage->held = true;
    speaker->Speak("raz dwa trzy", kDefaultTtsEngine);
    stage->AwaitStarted(1);
    speaker->Stop();
    // Speaking turns false with the request itself, even while the worker may still be inside
    // Play.
    EXPECT_FALSE(speaker->Speaking());
    speaker->WaitUntilSilent();  // returns although the sound is still held
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_TRUE(Played()[0].stopped);
}

TEST_F(ThreadedSpeakerTest, NewLineReplacesTheOneBeingSpoken) {
    Make();
    stage->held = true;
    speaker->Speak("pierwsza", kDefaultTtsEngine);
    stage->AwaitStarted(1);
    speaker->Speak("druga", kDefaultTtsEngine);
    EXPECT_TRUE(speaker->Speaking());
    stage->AwaitStarted(2);  // the first gave way without being released
    EXPECT_TRUE(speaker->Speaking());
    stage->Release();
    speaker->WaitUntilSilent();
    EXPECT_FALSE(speaker->Speaking());
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[0].samples, SamplesOf("pierwsza"));
    EXPECT_TRUE(Played()[0].stopped);
    EXPECT_EQ(Played()[1].samples, SamplesOf("druga"));
    EXPECT_FALSE(Played()[1].stopped);
}

TEST_F(ThreadedSpeakerTest, EmptyEngineSpeaksNothingAndSilencesTheLineBeingSpoken) {
    Make();
    stage->held = true;
    speaker->Speak("raz", kDefaultTtsEngine);
    stage->AwaitStarted(1);
    // An empty identifier gives no voice, yet the call still stops the current line; dwa never
    // reaches the synthesizer.
    speaker->Speak("dwa", "");
    EXPECT_FALSE(speaker->Speaking());
    speaker->WaitUntilSilent();
    EXPECT_THAT(stage->synthesized, ElementsAre(Pair("raz", "pl")));
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_TRUE(Played()[0].stopped);
}

TEST_F(ThreadedSpeakerTest, UnknownVoiceSpeaksPolishAndIsReportedOnce) {
    Make();
    for (const char* text : {"raz", "dwa"}) {
        speaker->Speak(text, "klingon");
        speaker->WaitUntilSilent();
    }
    speaker->Speak("trzy", "../../etc/passwd");
    speaker->WaitUntilSilent();
    EXPECT_THAT(stage->synthesized, ElementsAre(Pair("raz", "pl"), Pair("dwa", "pl"), Pair("trzy", "pl")));
    EXPECT_EQ(progress.str(),
              "mowa: nie znam glosu \"klingon\", mowie glosem polskim\n"
              "mowa: nie znam glosu \"../../etc/passwd\", mowie glosem polskim\n");
}

TEST_F(ThreadedSpeakerTest, EffectsPlayTheirOwnSoundsWithoutSpeaking) {
    Make();
    speaker->PlayEffect("show");
    speaker->PlayEffect("Wave");  // not an effect
    speaker->PlayEffect("gesture");
    // Effects do not count as speaking, even while one may be playing.
    EXPECT_FALSE(speaker->Speaking());
    speaker->WaitUntilSilent();
    // The second effect queues behind the first instead of replacing it as a line would; Wave
    // leaves no entry.
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[0].samples, MakeSoundEffect("show", kRate));
    EXPECT_EQ(Played()[1].samples, MakeSoundEffect("gesture", kRate));
    EXPECT_THAT(stage->synthesized, IsEmpty());
}

TEST_F(ThreadedSpeakerTest, EffectsSwitchedOffPlayNothing) {
    Make(true, false);
    speaker->PlayEffect("show");
    speaker->Speak("raz", kDefaultTtsEngine);
    speaker->WaitUntilSilent();
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].samples, SamplesOf("raz"));
}

TEST_F(ThreadedSpeakerTest, FailingOutputIsReportedOnceAndThenLeftAlone) {
    Make();
    // Play records raz and then returns this text, which the speaker puts into its message and
    // takes as the end of the output.
    stage->failure = "urzadzenie zniknelo";
    speaker->Speak("raz", kDefaultTtsEngine);
    speaker->WaitUntilSilent();
    EXPECT_EQ(progress.str(), "mowa: dzwiek przestal dzialac (urzadzenie zniknelo), dalej bez dzwieku\n");
    speaker->Speak("dwa", kDefaultTtsEngine);
    EXPECT_FALSE(speaker->Speaking());
    speaker->PlayEffect("show");
    speaker->WaitUntilSilent();
    // The one entry is raz; dwa and the effect must not reach the output.
    EXPECT_EQ(Played().size(), 1u);
    EXPECT_EQ(progress.str(), "mowa: dzwiek przestal dzialac (urzadzenie zniknelo), dalej bez dzwieku\n");
}

TEST_F(ThreadedSpeakerTest, WithoutOutputNothingIsSynthesizedOrPlayed) {
    Make(false);
    speaker->Speak("raz", kDefaultTtsEngine);
    // Speak must drop the line at once; a line left waiting for an output would keep
    // WaitUntilSilent from returning.
    EXPECT_FALSE(speaker->Speaking());
    speaker->PlayEffect("show");
    speaker->WaitUntilSilent();
    EXPECT_THAT(stage->synthesized, IsEmpty());
    EXPECT_THAT(Played(), IsEmpty());
    EXPECT_EQ(progress.str(), "");
}

TEST_F(ThreadedSpeakerTest, DestroyingTheSpeakerInterruptsWhatPlays) {
    const struct {
        const char* what;
        std::function<void(Speaker&)> start;
    } cases[] = {
        {"speech", [](Speaker& s) { s.Speak("raz", kDefaultTtsEngine); }},
        {"effect", [](Speaker& s) { s.PlayEffect("hide"); }},
    };
    for (const auto& c : cases) {
        // A new stage gives each case its own counts starting at 0, and it must be in place before
        // Make captures it.
        stage = std::make_shared<Stage>();
        Make();
        stage->held = true;
        c.start(*speaker);
        stage->AwaitStarted(1);
        // The sound is never released, so the destructor has to request the stop itself or it
        // would wait for ever. Once it returns, the worker is gone and Played may be read.
        speaker.reset();
        ASSERT_EQ(Played().size(), 1u) << c.what;
        EXPECT_TRUE(Played()[0].stopped) << c.what;
    }
}

}  // namespace
}  // namespace tobrin::speech
