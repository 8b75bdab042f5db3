/*
 * Runs the desktop character as real Qt windows, but on a clock the tests move themselves. BringUp
 * makes the calls in start-up order, Run then advances the animation, and the tests look at the
 * windows' geometry, mask and visibility. Calls such as Speak, Think and Hide show their effect
 * only after time has been advanced, which is why a Run follows them before the checks.
 */
#include "app/window/character/desktop_character.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QTest>
#include <QWidget>
#include <sstream>

namespace tobrin {
namespace {

// Notes the names of the effects in the order they are played.
class EffectsSpeaker : public SilentSpeaker {
public:
    void PlayEffect(const std::string& name) override { effects.push_back(name); }
    std::vector<std::string> effects;
};

// The character is declared last because it is built with the speaker, the click counter and the
// progress stream: these must exist before it and outlive it, and members are destroyed in reverse
// order.
struct Desktop {
    Desktop()
        : character(MakeDesktopCharacter(
              [this](const std::string& c) -> std::optional<QRect> {
                  // Only "Image1" has a place on the screen; for another name the character gets
                  // no rectangle.
                  if (c == "Image1") return QRect(100, 120, 300, 200);
                  return std::nullopt;
              },
              &speaker, [this] { ++clicks; }, progress)) {}

    // Advances in steps of 40 ms without really waiting, so 1200 ms are 30 steps. A time that is
    // no multiple of 40 is rounded up.
    void Run(int ms) {
        for (int t = 0; t < ms; t += 40) character->Advance(40);
    }

    EffectsSpeaker speaker;
    std::ostringstream progress;
    int clicks = 0;
    std::unique_ptr<DesktopCharacter> character;
};

// What start-up does: load, place on the backdrop, show.
void BringUp(DesktopCharacter& c) {
    c.Connect();
    c.Load("tobrin", "tobrin.acs");
    c.Character("tobrin");
    c.SetName("Tobrin");
    c.MoveToSideOfObject("Image1", 4);
    c.Show(false);
}

TEST(DesktopCharacter, StandsCentredOnTheBackdropInAFramelessShapedWindow) {
    Desktop d;
    BringUp(*d.character);
    d.Run(1200);
    QWidget* w = d.character->CharacterWindow();
    ASSERT_TRUE(w->isVisible()) << d.progress.str();
    // The backdrop's centre is (100 + 300 / 2, 120 + 200 / 2) = (250, 220). Half of the 150 pixel
    // window is taken off each way, which gives the corner (175, 145) that GetLeft and GetTop
    // report.
    EXPECT_EQ(w->geometry(), QRect(250 - 75, 220 - 75, 150, 150));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(w->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(d.character->BalloonWindow()->testAttribute(Qt::WA_QuitOnClose));
    // Cut to the figure: its middle belongs to the window, the corners do not.
    const QRegion mask = w->mask();
    EXPECT_TRUE(mask.contains(QPoint(75, 75)));
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));
    EXPECT_FALSE(mask.contains(QPoint(148, 148)));
    EXPECT_EQ(d.character->GetLeft(), 175);
    EXPECT_EQ(d.character->GetTop(), 145);
}

TEST(DesktopCharacter, SpeechShowsABalloonAboveTheCharacter) {
    Desktop d;
    BringUp(*d.character);
    d.Run(1200);
    d.character->SetTTSEngineID("");
    d.character->Speak("za\xbf\xf3\xb3\xe6");
    d.Run(80);
    QWidget* balloon = d.character->BalloonWindow();
    ASSERT_TRUE(balloon->isVisible());
    EXPECT_LT(balloon->geometry().top(), d.character->CharacterWindow()->geometry().top());
    EXPECT_FALSE(balloon->mask().isEmpty());
    d.Run(5000);
    EXPECT_FALSE(balloon->isVisible());
}

TEST(DesktopCharacter, WithNoRoomAboveTheBalloonGoesBelow) {
    Desktop d;
    BringUp(*d.character);
    d.Run(1200);
    // At the top left corner of the screen a balloon above would lie outside it, so it has to go
    // under the character and must not start left of 0.
    d.character->MoveToXY(0, 0, true);
    d.Run(1200);
    d.character->Think("hmm");
    d.Run(80);
    QWidget* balloon = d.character->BalloonWindow();
    ASSERT_TRUE(balloon->isVisible());
    EXPECT_GT(balloon->geometry().top(), 100);
    EXPECT_GE(balloon->geometry().left(), 0);
}

TEST(DesktopCharacter, AClickOnTheCharacterIsReported) {
    Desktop d;
    BringUp(*d.character);
    d.Run(1200);
    QTest::mouseClick(d.character->CharacterWindow(), Qt::LeftButton, {}, QPoint(75, 75));
    EXPECT_EQ(d.clicks, 1);
    QTest::mouseClick(d.character->CharacterWindow(), Qt::RightButton, {}, QPoint(75, 75));
    EXPECT_EQ(d.clicks, 1);
}

TEST(DesktopCharacter, SoundEffectsGoToTheSpeakerWhileOn) {
    Desktop d;
    d.character->SetSoundEffectsOn(true);
    BringUp(*d.character);
    d.Run(1200);
    d.character->Play("Wave");
    // No time passes between Play and this line, so only the effect of showing has reached the
    // speaker.
    d.character->SetSoundEffectsOn(false);
    d.character->Hide(false);
    d.Run(3000);
    EXPECT_EQ(d.speaker.effects, (std::vector<std::string>{"show"}));
    EXPECT_FALSE(d.character->CharacterWindow()->isVisible());
}

TEST(DesktopCharacter, EveryCharacterOfTheListLoads) {
    for (const char* name : {"tobrin", "al", "lorka", "wesmo"}) {
        SCOPED_TRACE(name);
        Desktop d;
        d.character->Load(name, std::string(name) + ".acs");
        d.character->Character(name);
        d.character->Show(true);
        d.Run(80);
        EXPECT_TRUE(d.character->CharacterWindow()->isVisible());
        EXPECT_EQ(d.progress.str(), "");
    }
}

}  // namespace
}  // namespace tobrin
