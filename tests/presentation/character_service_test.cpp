/*
 * Checks the service that carries out a character's requests one after another: showing, moving,
 * gestures, speech and thoughts. Calls queue work, and Tick moves it on by a given number of
 * milliseconds, so the tests run on simulated time. FakeView logs what the window is asked to do,
 * and FakeSpeaker stands for the speech engine. Since the speaker has its own clock, the helpers
 * advance it just before each tick. Most tests compare the logged events with an exact list.
 */
#include "presentation/character/character_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "presentation/character/character_file.h"
#include "support/scripted_random.h"

namespace tobrin {
namespace {

using test::ScriptedRandom;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Each animation shifts the root by its own amount, so the pose tells which one is shown.
const char* const kModel = R"(character test
size 100 80
part root - 50 80
rect 0 0 100 80 0 #ffffff none 0
part mouth root 50 60
ellipse 50 60 10 5 #000000 none 0
talk mouth
animation RestPose 1000
key 0 root dx=0
animation Show 500
key 0 root dx=1
animation Hide 500
key 0 root dx=2
animation Think 1200
key 0 root dx=3
animation Wave 1500
key 0 root dx=4
animation Pleased 800
key 0 root dx=5
)";
// Indexed by the dx each animation gives the root in kModel: dx=4 is index 4, "Wave". An animation
// added there needs its name at the same place here, or its poses are logged as "?".
const std::vector<std::string> kShiftNames = {"RestPose", "Show", "Hide", "Think", "Wave", "Pleased"};

// Every call parses a fresh model, and only the name differs, which is how the events tell one
// character from another. The reader ignores the name it is asked for.
std::shared_ptr<const CharacterModel> TestModel(const std::string& name) {
    auto model = ParseCharacter("test.chr", [](const std::string&) { return std::string(kModel); });
    model.name = name;
    return std::make_shared<const CharacterModel>(std::move(model));
}

// Records what the service asks of the window, one line per change.
class FakeView : public CharacterView {
public:
    void SetModel(std::shared_ptr<const CharacterModel> model) override {
        events.push_back("model " + (model ? model->name : std::string("none")));
        // Forgetting the last animation makes the next pose count as a change, even when the new
        // model starts with the same one.
        shown_.clear();
    }
    void SetVisible(bool v) override {
        visible = v;
        events.push_back(v ? "visible" : "hidden");
        // A character that comes back is logged with its animation again, even if it is the one
        // shown before hiding.
        if (!v) shown_.clear();
    }
    void MoveTo(int l, int t) override {
        // The place is kept even while moves are not recorded, so a test can follow a gliding move
        // without listing each step.
        left = l;
        top = t;
        if (recordMoves) events.push_back("move " + std::to_string(l) + " " + std::to_string(t));
    }
    void ShowPose(const Pose& pose) override {
        last = pose;
        // Rounded because the blended position is a floating-point value. A shift beyond the
        // table, negative ones included after the conversion to an unsigned type, gives "?".
        const auto shift = static_cast<std::size_t>(std::lround(pose.transforms[0].e));
        const std::string name = shift < kShiftNames.size() ? kShiftNames[shift] : "?";
        // Poses come with the ticks, so only a change of animation is logged. The same animation
        // played twice in a row therefore appears once.
        if (name != shown_) events.push_back("anim " + name);
        shown_ = name;
    }
    void ShowBalloon(BalloonKind kind, const std::string& text) override {
        balloon = kind;
        // Indexed by the value of BalloonKind, so the order here has to follow that of the enum.
        const char* kinds[] = {"none", "word", "thought"};
        events.push_back(std::string("balloon ") + kinds[static_cast<int>(kind)] + (text.empty() ? "" : " " + text));
    }

    std::vector<std::string> events;
    bool visible = false;
    bool recordMoves = true;
    int left = 0, top = 0;
    BalloonKind balloon = BalloonKind::None;
    Pose last;

private:
    std::string shown_;
};

class FakeSpeaker : public Speaker {
public:
    void Speak(const std::string& text, const std::string& engineId) override {
        calls.push_back("speak " + text + " / " + engineId);
        // With an empty engine id, or with speakTakesTime off, the call is logged but no words are
        // under way, as when speech is off or there is no sound device.
        speaking = !engineId.empty() && speakTakesTime;
        // The length is taken when the words begin, so lastsMs has to be set before the request's
        // turn comes.
        leftMs = lastsMs;
    }
    // Lets the words that last lastsMs run on by ms.
    void Advance(int ms) {
        // With a negative lastsMs the words never end by themselves; the test ends them by
        // clearing speaking.
        if (!speaking || lastsMs < 0) return;
        leftMs -= ms;
        if (leftMs <= 0) speaking = false;
    }
    bool Speaking() const override { return speaking; }
    void Stop() override {
        calls.push_back("stop");
        speaking = false;
    }
    void PlayEffect(const std::string& name) override { calls.push_back("effect " + name); }

    std::vector<std::string> calls;
    bool speaking = false;
    bool speakTakesTime = true;
    int lastsMs = -1;  // how long the words of a Speak take; -1: until the test says so

private:
    int leftMs = 0;
};

// Drives a service by ticks of step ms, the words going on meanwhile; returns how many ms
// passed until done() held (limitMs when it never did).
int MsUntil(CharacterService& service, FakeSpeaker& speaker, const std::function<bool()>& done, int step = 100,
            int limitMs = 30000) {
    int ms = 0;
    // The condition is checked before the first tick, so the result is 0 when it already holds.
    // Otherwise the result is a multiple of step: at step 40, something that happens on the third
    // tick gives 120.
    while (!done() && ms < limitMs) {
        // The speaker goes first, so the tick sees words that ended within this very step.
        speaker.Advance(step);
        service.Tick(step);
        ms += step;
    }
    return ms;
}

// A service of the test character, shown at once, for tables that need one per case.
struct Rig {
    Rig() {
        service.Load("tobrin", "tobrin.acs");
        service.Character("tobrin");
        // The fast way of showing has no animation, so a single tick is enough to bring the
        // character up.
        service.Show(true);
        service.Tick(100);
    }
    void Run(int ms) {
        // The condition never holds, so this runs for the whole limit, rounded up to full ticks of
        // 100 ms.
        MsUntil(
            service, speaker, [] { return false; }, 100, ms);
    }

    // The service takes the view, the speaker and the random source in its constructor, so they
    // have to be declared before it. Members are built in the order of declaration and destroyed
    // in reverse.
    FakeView view;
    FakeSpeaker speaker;
    ScriptedRandom random;
    // The model is named after the file up to the first dot, so "al.acs" is logged as "al". The
    // lookup for controls is left empty, so cases built on a Rig move by coordinates only.
    CharacterService service{
        view, &speaker, random, {}, [](const std::string& file) { return TestModel(file.substr(0, file.find('.'))); }};
};

class CharacterServiceTest : public ::testing::Test {
protected:
    CharacterServiceTest()
        : service(
              view, &speaker, random,
              [this](const std::string& control) -> std::optional<ScreenRect> {
                  // Looked up at the time of the call, so a test can move a control after a
                  // request has been made and see which place is used.
                  auto it = controls.find(control);
                  if (it == controls.end()) return std::nullopt;
                  return it->second;
              },
              [this](const std::string& file) -> std::shared_ptr<const CharacterModel> {
                  // Recorded before the check, so files that are refused appear in the list as
                  // well. Only two names load; any other gives null, like a faulty file.
                  requested.push_back(file);
                  if (file != "tobrin.acs" && file != "al.acs") return nullptr;
                  return TestModel(file.substr(0, file.find('.')));
              }) {}

    // Loads the character and shows it at once, then forgets what that took.
    void BringUp() {
        service.Load("tobrin", "tobrin.acs");
        service.Character("tobrin");
        service.Show(true);
        Run(100);
        // Only the list is cleared. The view still remembers the rest pose as the last animation,
        // so going on resting logs nothing in the tests that follow.
        view.events.clear();
        speaker.calls.clear();
    }

    void Run(int ms, int step = 100) {
        // As in MsUntil, the speaker is advanced before the service. A length that is not a
        // multiple of step is rounded up to full ticks.
        for (int t = 0; t < ms; t += step) {
            speaker.Advance(step);
            service.Tick(step);
        }
    }

    // The service is the last member: its two functions use controls and requested, and it works
    // with the fakes, so these have to be built before it and destroyed after it.
    std::map<std::string, ScreenRect> controls;
    std::vector<std::string> requested;
    FakeView view;
    FakeSpeaker speaker;
    ScriptedRandom random;
    CharacterService service;
};

TEST_F(CharacterServiceTest, RequestsAreCarriedOutOneAfterAnother) {
    BringUp();
    speaker.speakTakesTime = false;
    service.SetTTSEngineID("pl");
    service.Play("Wave");
    service.Play("Pleased");
    service.Speak("czesc");
    EXPECT_THAT(view.events, IsEmpty());  // every call returns at once; the work comes with the ticks

    // The first tick already counts for Wave, which lasts 1500 ms, so after 1400 ms it is in its
    // last step. Pleased takes another 800 ms, and the balloon opens at 1500 + 800 = 2300 ms, in
    // the tick that ends Pleased.
    Run(1400);
    EXPECT_THAT(view.events, ElementsAre("anim Wave"));
    Run(800);
    EXPECT_THAT(view.events, ElementsAre("anim Wave", "anim Pleased"));
    Run(100);
    EXPECT_THAT(view.events, ElementsAre("anim Wave", "anim Pleased", "balloon word czesc", "anim RestPose"));
    EXPECT_THAT(speaker.calls, ElementsAre("speak czesc / pl"));
    Run(ReadingTimeMs("czesc") - 100);
    EXPECT_EQ(view.balloon, BalloonKind::Word);  // spoken at once, but left to be read
    Run(100);
    EXPECT_EQ(view.events.back(), "balloon none");
    EXPECT_FALSE(service.Busy());
}

TEST_F(CharacterServiceTest, StopEndsTheMostRecentRequestAndRests) {
    BringUp();
    service.Play("Wave");
    service.Play("Pleased");
    // Stop takes back the request made last and lets the one before it play out: Wave keeps its
    // 1500 ms, and the rest pose comes after it.
    service.Stop();  // Pleased had not begun: it never plays
    Run(1400);
    EXPECT_THAT(view.events, ElementsAre("anim Wave"));
    Run(100);
    EXPECT_THAT(view.events, ElementsAre("anim Wave", "anim RestPose"));
    EXPECT_TRUE(service.Busy());  // the rest pose played as a request
    // RestPose lasts 1000 ms, and the service is free when that has passed.
    Run(1000);
    EXPECT_FALSE(service.Busy());
}

TEST_F(CharacterServiceTest, StopBreaksOffSpeechThatIsUnderWay) {
    BringUp();
    service.SetTTSEngineID("pl");
    service.Speak("dlugie zdanie");
    Run(300);
    ASSERT_EQ(view.balloon, BalloonKind::Word);
    service.Stop();
    // No tick has run since Stop, so both the speaker and the balloon are ended within the call
    // itself.
    EXPECT_THAT(speaker.calls, ElementsAre("speak dlugie zdanie / pl", "stop"));
    EXPECT_EQ(view.balloon, BalloonKind::None);
    EXPECT_TRUE(service.Busy());
}

TEST(CharacterServiceRest, ARestPoseGivesWayToTheNextRequest) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> rest;
    };
    // Three ways to get to a rest pose: through Stop, by asking for it, and at the end of a
    // thought. The next request has to cut each of them short.
    const std::vector<Case> cases = {
        {"after Stop",
         [](Rig& g) {
             g.service.Play("Wave");
             g.Run(500);
             g.service.Stop();
         }},
        {"played", [](Rig& g) { g.service.Play("RestPose"); }},
        {"after a thought",
         [](Rig& g) {
             g.service.Think("hmm");
             // A thought lasts as long as the longer of its animation and its reading time, so
             // this ends just where the rest pose begins.
             g.Run(std::max(1200, ReadingTimeMs("hmm")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig g;
        g.speaker.speakTakesTime = false;
        c.rest(g);
        g.view.events.clear();
        g.service.Play("Pleased");
        g.service.Speak("hej");
        g.Run(100);
        EXPECT_THAT(g.view.events, ElementsAre("anim Pleased"));  // at the next tick, not after the rest pose
        g.Run(800);
        EXPECT_THAT(g.view.events, ElementsAre("anim Pleased", "balloon word hej", "anim RestPose"));
    }
}

TEST_F(CharacterServiceTest, StopWithNothingToStopDoesNothing) {
    BringUp();
    // The service is idle, so not even the rest pose is queued.
    service.Stop();
    EXPECT_FALSE(service.Busy());
    Run(500);
    EXPECT_THAT(view.events, IsEmpty());
}

TEST_F(CharacterServiceTest, SpeaksOneOfTheAlternativesAtRandom) {
    struct Case {
        std::string text;
        std::vector<int> draws;
        std::string spoken;  // "" when refused
    };
    const std::vector<Case> cases = {
        {"hej|gdzie?|to łaskocze!!", {1}, "gdzie?"},
        {"hej|gdzie?|to łaskocze!!", {5}, "to łaskocze!!"},
        {"hej|gdzie?|to łaskocze!!", {0}, "hej"},
        {"bez wyboru", {}, "bez wyboru"},
        {"", {}, ""},
        {"tak|", {1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakeView v;
        FakeSpeaker s;
        ScriptedRandom r;
        // The draws run out in the given order, and 7 comes after them. If Speak took one draw too
        // many, the check below would not find the 7; with one too few it would find an earlier
        // value.
        for (int d : c.draws) r.Queue({d});
        r.Queue({7});  // left over: a text without alternatives draws nothing
        CharacterService service(v, &s, r, {}, TestModel);
        service.Load("tobrin", "tobrin.acs");
        service.Character("tobrin");
        service.SetTTSEngineID("pl");
        service.Speak(c.text);
        // Checked before a tick has run, so the choice is made in the call to Speak and not when
        // the words' turn comes.
        EXPECT_EQ(r.Rand(), 7);  // exactly the scripted draws were taken
        // An empty text is refused, and so is an empty alternative: draw 1 of "tak|" picks the
        // empty second piece. Nothing is queued in either case.
        if (c.spoken.empty()) {
            EXPECT_FALSE(service.Busy());
            continue;
        }
        // Show was not called here, and the words come all the same. Other events may surround the
        // balloon, so it is only looked for in the list.
        for (int i = 0; i < 20; ++i) service.Tick(100);
        EXPECT_THAT(s.calls, ElementsAre("speak " + c.spoken + " / pl"));
        EXPECT_THAT(v.events, Contains("balloon word " + c.spoken));
    }
}

TEST_F(CharacterServiceTest, WithoutSpeechTheBalloonStaysForAReadingTime) {
    BringUp();
    service.SetTTSEngineID("");
    service.Speak("czesc, co slychac?");
    service.SetTTSEngineID("pl");  // for later Speak calls only
    // The speaker is still called with the empty id, but no words are under way, so the balloon
    // closes by the reading time instead.
    const int reading = ReadingTimeMs("czesc, co slychac?");
    Run(reading - 100);
    EXPECT_EQ(view.balloon, BalloonKind::Word);
    Run(100);
    EXPECT_EQ(view.balloon, BalloonKind::None);
    EXPECT_THAT(speaker.calls, ElementsAre("speak czesc, co slychac? / "));
}

TEST(ReadingTime, GrowsWithTheTextUpToALimit) {
    EXPECT_LT(ReadingTimeMs("hej"), ReadingTimeMs("hej, co u ciebie slychac?"));
    EXPECT_GE(ReadingTimeMs("hej"), 1000);
    // Ten times the text gives the same time, so the limit has been reached by 5000 characters.
    EXPECT_EQ(ReadingTimeMs(std::string(5000, 'a')), ReadingTimeMs(std::string(50000, 'a')));
    EXPECT_LE(ReadingTimeMs(std::string(50000, 'a')), 10000);
}

TEST_F(CharacterServiceTest, TheNextRequestWaitsUntilTheWordsAreSpoken) {
    BringUp();
    service.SetTTSEngineID("pl");
    service.Speak("raz dwa trzy");
    service.Play("Wave");
    // The words have no set length here, so five seconds pass without the service moving on to
    // Wave.
    Run(5000);
    EXPECT_EQ(view.balloon, BalloonKind::Word);
    EXPECT_THAT(view.events, Not(Contains("anim Wave")));
    // The test ends the words by hand; two ticks are then enough to close the balloon and start
    // the next gesture.
    speaker.speaking = false;
    Run(200);
    EXPECT_EQ(view.balloon, BalloonKind::None);
    EXPECT_THAT(view.events, Contains("anim Wave"));
}

TEST(CharacterServiceBalloon, ASpokenBalloonLastsAsLongAsTheWords) {
    const std::string text = "dzien dobry, jak sie masz?";
    const int reading = ReadingTimeMs(text);
    struct Case {
        const char* what;
        bool withSpeaker;
        std::string engineId;
        bool heard;  // the speaker has a sound device
        int wordsMs;
        int balloonMs;
    };
    // With words to be heard, the balloon lasts as long as they do, but at least kSpokenBalloonMs,
    // which is why words of 100 ms do not close it at once. Without them it lasts the reading
    // time, whether the engine id is empty, the device is absent or there is no speaker.
    const std::vector<Case> cases = {
        {"words of a second", true, "pl", true, 1000, 1000},
        {"words of five seconds", true, "pl", true, 5000, 5000},
        {"a short word does not flicker", true, "pl", true, 100, kSpokenBalloonMs},
        {"speech off: left to be read", true, "", true, 1000, reading},
        {"no sound device: left to be read", true, "pl", false, 0, reading},
        {"no speaker: left to be read", false, "pl", true, 0, reading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeView v;
        FakeSpeaker s;
        s.speakTakesTime = c.heard;
        s.lastsMs = c.wordsMs;
        ScriptedRandom r;
        // MsUntil needs a speaker to advance, so the fake exists even in the case where the
        // service gets none.
        CharacterService service(v, c.withSpeaker ? &s : nullptr, r, {}, TestModel);
        service.Load("tobrin", "tobrin.acs");
        service.Character("tobrin");
        service.Show(true);
        service.Tick(100);
        service.SetTTSEngineID(c.engineId);
        service.Speak(text);
        ASSERT_EQ(MsUntil(service, s, [&] { return v.balloon == BalloonKind::Word; }), 100);
        // The tick that opens the balloon counts for it.
        const int open = 100 + MsUntil(service, s, [&] { return v.balloon == BalloonKind::None; });
        // Time is seen in ticks of 100 ms, so the balloon may close up to one tick late but never
        // early.
        EXPECT_GE(open, c.balloonMs);
        EXPECT_LE(open, c.balloonMs + 100);
    }
}

// What the window asks of the default character for the line "Tobrin: buziaki :*" (the
// words, then the gestures of the kiss with their pauses, ended by Stop), then for the
// answer to a line typed meanwhile; ticks as the window's timer gives them.
TEST(CharacterServiceTranscript, TheCharacterKeepsUpWithTheLines) {
    constexpr int kStep = 40;
    auto tobrin = std::make_shared<const CharacterModel>(
        LoadCharacterFile(std::filesystem::path(TOBRIN_DATA_DIR) / "characters" / "tobrin.chr"));
    FakeView v;
    FakeSpeaker s;
    s.lastsMs = 800;
    ScriptedRandom r;
    // The name is ignored, and every request gets the one model loaded above, so the shipped
    // animations with their real lengths are used.
    CharacterService service(v, &s, r, {}, [&](const std::string&) { return tobrin; });
    service.Load("tobrin", "tobrin.acs");
    service.Character("tobrin");
    service.Show(true);
    service.Tick(kStep);
    const auto pause = [&](int ms) {
        MsUntil(
            service, s, [] { return false; }, kStep, ms);
    };

    service.SetTTSEngineID("pl");
    service.Speak(" buziaki :*");
    service.Play("LookDown");
    int clock = MsUntil(
        service, s, [&] { return v.balloon == BalloonKind::Word; }, kStep);
    clock += MsUntil(
        service, s, [&] { return v.balloon == BalloonKind::None; }, kStep);
    // One tick to open the balloon, 800 ms of words and one tick to notice their end: at most 880
    // ms.
    EXPECT_LE(clock, kStep + s.lastsMs + kStep);  // the balloon goes with the words
    // The time already spent on the words is taken off, so the next gesture is asked for 3000 ms
    // after the line was.
    pause(3000 - clock);
    service.Play("Pleased");
    pause(3000);
    service.Play("Uncertain");
    pause(3000);
    service.Play("Pleased");
    pause(1000);
    service.Stop();
    ASSERT_TRUE(service.Busy());  // the last gesture was under way: the rest pose follows

    service.Speak(" a ty co porabiasz?");
    // The rest pose left by Stop gives way, so the answer opens its balloon at the first tick and
    // does not wait for the pose to end.
    EXPECT_LE(MsUntil(
                  service, s, [&] { return v.balloon == BalloonKind::Word; }, kStep),
              kStep);
    EXPECT_EQ(v.events.back(), "balloon word  a ty co porabiasz?");
    const int words = MsUntil(
        service, s, [&] { return !s.speaking; }, kStep);
    // The words last 800 ms from the tick that starts them; the limit of 760 allows for one tick
    // of rounding.
    EXPECT_GE(words, s.lastsMs - kStep);
    EXPECT_LE(MsUntil(
                  service, s, [&] { return !service.Busy(); }, kStep),
              kStep);  // nothing left behind
}

TEST_F(CharacterServiceTest, TheMouthMovesOnlyWhileTalking) {
    BringUp();
    const auto mouthHeights = [&](int ticks) {
        std::set<long> heights;
        for (int i = 0; i < ticks; ++i) {
            service.Tick(40);
            // Part 1 is the mouth, the talk part of kModel. Rounding to hundredths keeps tiny
            // differences in the arithmetic from counting as movement.
            heights.insert(std::lround(view.last.transforms[1].d * 100));
        }
        return heights;
    };
    // Ten ticks at rest give one single value.
    EXPECT_EQ(mouthHeights(10).size(), 1u);
    service.SetTTSEngineID("pl");
    service.Speak("mowie");
    // These ticks do not advance the speaker, so the words are under way during the whole 400 ms.
    EXPECT_GT(mouthHeights(10).size(), 1u);
}

TEST_F(CharacterServiceTest, ThinkShowsAThoughtBalloonThenRests) {
    BringUp();
    service.Think("hmm");
    // Think lasts 1200 ms, and the balloon may need longer to be read; the thought ends with the
    // longer of the two.
    const int length = std::max(1200, ReadingTimeMs("hmm"));
    Run(length - 100);
    EXPECT_THAT(view.events, ElementsAre("balloon thought hmm", "anim Think"));
    EXPECT_THAT(speaker.calls, IsEmpty());  // thoughts are not spoken
    // Two ticks, to pass the end even when the length is not a multiple of 100.
    Run(200);
    EXPECT_THAT(view.events, ElementsAre("balloon thought hmm", "anim Think", "balloon none", "anim RestPose"));
    EXPECT_TRUE(service.Busy());
}

TEST_F(CharacterServiceTest, HideThenPlayShowsTheCharacterAgain) {
    BringUp();
    service.Hide(false);
    // The hiding animation lasts 500 ms, and the window disappears only when it is over.
    Run(500);
    EXPECT_THAT(view.events, ElementsAre("anim Hide", "hidden"));
    EXPECT_FALSE(view.visible);
    view.events.clear();
    // A gesture asked of a hidden character brings it back first: the window shows at once, Show
    // plays for 500 ms, and Wave follows.
    service.Play("Wave");
    Run(100);
    EXPECT_TRUE(view.visible);
    Run(500);
    EXPECT_THAT(view.events, ElementsAre("visible", "anim Show", "anim Wave"));
}

TEST_F(CharacterServiceTest, ShowAndHideByTheirFlags) {
    struct Case {
        bool startVisible;
        bool show;
        bool fast;
        std::vector<std::string> events;
    };
    // The fast flag leaves out the animation but not the change itself. A request for the state
    // the character is already in does nothing.
    const std::vector<Case> cases = {
        {false, true, false, {"visible", "anim Show", "anim RestPose"}},
        {false, true, true, {"visible", "anim RestPose"}},
        {true, true, false, {}},  // already visible: nothing
        {true, false, false, {"anim Hide", "hidden"}},
        {true, false, true, {"hidden"}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startVisible << c.show << c.fast);
        FakeView v;
        CharacterService service(v, nullptr, random, {}, TestModel);
        service.Load("tobrin", "tobrin.acs");
        service.Character("tobrin");
        if (c.startVisible) service.Show(true);
        service.Tick(100);
        // Loading and the first Show leave events of their own, so the list starts afresh before
        // the call under test.
        v.events.clear();
        c.show ? service.Show(c.fast) : service.Hide(c.fast);
        // 600 ms hold the 500 ms of Show or Hide and one tick more, in which the rest pose may
        // follow.
        for (int i = 0; i < 6; ++i) service.Tick(100);
        EXPECT_EQ(v.events, c.events);
    }
}

TEST_F(CharacterServiceTest, UnknownAnimationIsIgnored) {
    BringUp();
    service.Play("NoSuchAnimation");
    // The name is checked in the call itself: the service is not busy even before a tick.
    EXPECT_FALSE(service.Busy());
    service.Play("NoSuchAnimation");
    service.Play("Wave");
    Run(100);
    EXPECT_THAT(view.events, ElementsAre("anim Wave"));
}

TEST_F(CharacterServiceTest, MoveToSideOfObjectCentresOnTheControl) {
    controls["Image1"] = {100, 200, 300, 100};  // centre 250, 250; the canvas is 100 x 80
    BringUp();
    view.recordMoves = false;
    // The canvas is centred on the control: 250 - 100 / 2 = 200 across and 250 - 80 / 2 = 210
    // down.
    service.MoveToSideOfObject("Image1", 4);
    Run(500);
    EXPECT_GT(view.left, 0);  // on its way, not jumped
    EXPECT_LT(view.left, 200);
    Run(500);
    EXPECT_EQ(view.left, 200);
    EXPECT_EQ(view.top, 210);
    EXPECT_EQ(service.GetLeft(), 200);
    EXPECT_EQ(service.GetTop(), 210);
    EXPECT_FALSE(service.Busy());
}

TEST_F(CharacterServiceTest, MoveGoesToTheControlsPlaceWhenItsTurnComes) {
    controls["GBAgent"] = {0, 0, 100, 80};
    BringUp();
    service.Play("Wave");
    service.MoveToSideOfObject("GBAgent", 4);
    controls["GBAgent"] = {500, 300, 100, 80};  // the window moved meanwhile
    // Wave takes its 1500 ms first, and only then is the control's place read. The control is as
    // large as the canvas, so the character lands exactly on its corner, 500, 300.
    Run(1500 + kMoveMs);
    EXPECT_EQ(view.left, 500);
    EXPECT_EQ(view.top, 300);
}

TEST_F(CharacterServiceTest, MovesThatGoNowhere) {
    controls["Image1"] = {100, 200, 300, 100};
    BringUp();
    // An unknown control and a side other than 4 both leave the character where it is, and nothing
    // stays in the queue.
    service.MoveToSideOfObject("NoSuchControl", 4);
    service.MoveToSideOfObject("Image1", 1);  // only centring is known
    Run(kMoveMs);
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, 0);
    EXPECT_FALSE(service.Busy());
}

TEST_F(CharacterServiceTest, AHiddenCharacterGoesStraightThere) {
    controls["Image1"] = {100, 200, 300, 100};
    service.Load("tobrin", "tobrin.acs");
    service.Character("tobrin");
    // Choosing the character logs its model and its place, which are not part of what is checked
    // here.
    view.events.clear();
    service.MoveToXY(40, 50, false);
    Run(100);
    // A hidden character takes one step to its goal, without the places in between. MoveToXY
    // leaves it hidden, while MoveToSideOfObject below moves it first and then shows it.
    EXPECT_THAT(view.events, ElementsAre("move 40 50"));  // still hidden
    EXPECT_EQ(service.GetLeft(), 40);
    EXPECT_EQ(service.GetTop(), 50);
    service.MoveToSideOfObject("Image1", 4);
    Run(600);
    EXPECT_THAT(view.events, ElementsAre("move 40 50", "move 200 210", "visible", "anim Show", "anim RestPose"));
}

TEST_F(CharacterServiceTest, SoundEffectsOnlyWhileSwitchedOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        FakeView v;
        FakeSpeaker s;
        CharacterService service(v, &s, random, {}, TestModel);
        service.Load("tobrin", "tobrin.acs");
        service.Character("tobrin");
        service.SetSoundEffectsOn(on);
        service.Show(false);
        service.Play("Pleased");
        service.Play("Wave");
        service.Hide(false);
        // 4000 ms are enough for all four requests: 500 + 800 + 1500 + 500 = 3300.
        for (int i = 0; i < 40; ++i) service.Tick(100);
        if (on) {
            // Two gestures are played, but only one effect is heard between those of showing and
            // hiding.
            EXPECT_THAT(s.calls, ElementsAre("effect show", "effect gesture", "effect hide"));
        } else {
            EXPECT_THAT(s.calls, IsEmpty());
        }
    }
}

TEST_F(CharacterServiceTest, CharactersAreLoadedByTheEnginesFileNames) {
    service.Load("tobrin", "tobrin.acs");
    service.Load("al", "al.acs");
    service.Load("nobody", "nobody.acs");
    // Load asks for the file in the call itself, before a tick has run, and for the one that fails
    // too.
    EXPECT_THAT(requested, ElementsAre("tobrin.acs", "al.acs", "nobody.acs"));
    service.Character("al");
    EXPECT_THAT(view.events, ElementsAre("model al", "move 0 0"));

    service.Character("nobody");  // failed to load: no current character, requests go nowhere
    service.Play("Wave");
    service.Show(false);
    EXPECT_FALSE(service.Busy());
    // The characters loaded earlier are still there after the failed choice, so this one can be
    // taken up again without another Load.
    service.Character("tobrin");
    service.Play("Wave");
    EXPECT_TRUE(service.Busy());
}

TEST_F(CharacterServiceTest, UnloadAllHidesAndForgetsTheCharacters) {
    BringUp();
    service.MoveToXY(30, 40, true);
    service.Play("Wave");
    Run(kMoveMs);
    service.UnloadAll();
    // Without a Hide before it, UnloadAll breaks off the gesture and takes the character away in
    // the call, with no tick between.
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(view.events.back(), "model none");
    EXPECT_FALSE(service.Busy());
    // The name is no longer known, so no character is current and Play is ignored.
    service.Character("tobrin");
    service.Play("Wave");
    EXPECT_FALSE(service.Busy());

    // The character change: the new one comes where the old one stood.
    const int left = service.GetLeft(), top = service.GetTop();
    service.Load("al", "al.acs");
    service.Character("al");
    service.MoveToXY(left, top, false);
    service.Show(false);
    Run(600);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.left, 30);
    EXPECT_EQ(view.top, 40);
}

TEST(CharacterServiceChange, TheOldCharacterLeavesWithItsHidingAnimation) {
    const std::vector<std::string> arrives = {"model al", "move 30 40", "visible", "anim Show", "anim RestPose"};
    const auto leavesThenArrives = [&](std::vector<std::string> leaving) {
        leaving.insert(leaving.end(), arrives.begin(), arrives.end());
        return leaving;
    };
    struct Case {
        const char* what;
        std::function<void(Rig&)> before;
        bool another;  // an item of the list was chosen
        std::vector<std::string> atOnce;
        std::vector<std::string> later;
    };
    // atOnce holds what the calls themselves bring about, later what the ticks add. A visible
    // character first plays Hide, and the new one waits for that, while gestures still queued are
    // dropped. A hidden one has nothing to play, so the models change within the calls.
    const std::vector<Case> cases = {
        {"standing", [](Rig&) {}, true, {}, leavesThenArrives({"anim Hide", "hidden"})},
        {"with gestures waiting",
         [](Rig& g) {
             g.service.Play("Wave");
             g.service.Play("Pleased");
         },
         true,
         {},
         leavesThenArrives({"anim Hide", "hidden"})},
        {"speaking",
         [](Rig& g) {
             g.service.SetTTSEngineID("pl");
             g.service.Speak("dlugie zdanie");
             g.Run(100);
         },
         true,
         {"balloon none"},  // broken off at once
         leavesThenArrives({"anim Hide", "hidden"})},
        {"hidden",
         [](Rig& g) {
             g.service.Hide(true);
             g.Run(100);
         },
         true,
         {"model none", "model al", "move 30 40"},
         {"visible", "anim Show", "anim RestPose"}},
        {"no item chosen", [](Rig&) {}, false, {}, {"anim Hide", "hidden", "model none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig g;
        // A place other than 0, 0, so that the "move 30 40" of the new character can come only
        // from the place read below.
        g.service.MoveToXY(30, 40, true);
        g.Run(kMoveMs);
        c.before(g);
        g.view.events.clear();

        // What the list of characters does on a change.
        const int left = g.service.GetLeft(), top = g.service.GetTop();
        // Hide has to come before UnloadAll: the character then plays its hiding animation before
        // it is taken away, instead of vanishing as it does on UnloadAll alone.
        g.service.Hide(false);
        g.service.UnloadAll();
        if (c.another) {
            g.service.Load("al", "al.acs");
            g.service.Character("al");
            g.service.MoveToXY(left, top, false);
            g.service.Show(false);
        }
        EXPECT_EQ(g.view.events, c.atOnce);  // every call returns at once
        // Hide and Show take 500 ms each, which leaves another 500 ms for the rest pose to begin
        // and for any stray event to show itself.
        g.Run(1500);
        std::vector<std::string> all = c.atOnce;
        all.insert(all.end(), c.later.begin(), c.later.end());
        EXPECT_EQ(g.view.events, all);
        EXPECT_EQ(g.view.visible, c.another);
        EXPECT_FALSE(g.service.Busy());
    }
}

TEST(CharacterServiceChange, StopLeavesTheLeavingCharacterAlone) {
    Rig g;
    g.view.events.clear();
    g.service.Hide(false);
    g.service.UnloadAll();
    g.service.Load("al", "al.acs");
    g.service.Character("al");
    // The hiding animation belongs to the old character, so Stop must neither cut it short nor add
    // a rest pose for the new one.
    g.service.Stop();  // nothing asked of the new one yet
    g.Run(600);
    // The new character is in place but not visible, because Show was not asked for. It stands at
    // 0, 0, since this Rig never moved.
    EXPECT_THAT(g.view.events, ElementsAre("anim Hide", "hidden", "model al", "move 0 0"));
    EXPECT_FALSE(g.service.Busy());
}

}  // namespace
}  // namespace tobrin
