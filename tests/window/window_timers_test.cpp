// The window's timers, driven through their timeout signals (no waiting): the idle prompt
// and its restart by an input, the messenger's pump and keep-alive, and the pauses of the
// engine in a local event loop.

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "app/window/event_loop_pauser.h"
#include "window_fixture.h"

namespace tobrin::window::test {

namespace {

// Emits the signal by name. The timer lives in the calling thread, so connected handlers have run
// by the time this returns. The emission itself neither starts nor stops the timer, so a stopped
// one can be ticked too.
void Tick(QTimer* timer) {
    QMetaObject::invokeMethod(timer, "timeout");
}

}  // namespace

class WindowTimersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle("Fusion"); }

    void TheIdleTimerSaysAPrompt_data() {
        QTest::addColumn<int>("draw");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("0") << 0 << "Tobrin: jesteś?";
        QTest::newRow("1") << 1 << "Tobrin: żyjesz?";
        QTest::newRow("5") << 5 << "Tobrin: ??";
        // 10 mod 6 = 4, which picks a different prompt from the one for draw 5.
        QTest::newRow("10 mod 6") << 10 << "Tobrin: czemu nic nie piszesz?";
    }
    void TheIdleTimerSaysAPrompt() {
        QFETCH(int, draw);
        QFETCH(QString, prompt);
        WindowFixture f;
        f.Open();
        f.character.ClearCalls();
        // Queued after Open, so that no draw made during start-up can use it up.
        f.random.Queue({draw});
        Tick(f.window->TIdle);
        QCOMPARE(f.MemoLines(), QStringList{prompt});
        QCOMPARE(f.character.Calls().back(), std::string("Play GetAttention"));
        QVERIFY(f.window->TIdle->isActive());  // a prompt is not an input: the timer runs on
    }

    void NoPromptWhileKeepTalkingIsOff() {
        WindowFixture f;
        f.Open();
        f.Settings().CBCallBack->setChecked(false);
        Tick(f.window->TIdle);
        QVERIFY(f.MemoLines().isEmpty());
        // Ticking the box again and getting one line shows that the earlier silence came from the
        // setting, not from a dead connection.
        f.Settings().CBCallBack->setChecked(true);
        Tick(f.window->TIdle);
        QCOMPARE(f.MemoLines().size(), 1);
    }

    void AnInputRestartsTheIdleTimer() {
        WindowFixture f;
        f.Open();
        QTimer* idle = f.window->TIdle;
        // The timer is stopped first, so that finding it active after Send can only mean that the
        // input started it.
        idle->stop();
        Tick(idle);  // a prompt does not restart it
        QVERIFY(!idle->isActive());
        f.Send("czesc");
        QVERIFY(idle->isActive());
        QCOMPARE(idle->interval(), 70000);
    }

    void MessengerTimersAndButtonReachTheBridge() {
        WindowFixture f;
        QStringList calls;
        // The hooks must be in place before Open, which copies the messenger link into the
        // services handed to the window.
        f.messenger.pumpTick = [&] { calls << "pump"; };
        f.messenger.pingTick = [&] { calls << "ping"; };
        f.messenger.buttonClick = [&] { calls << "button"; };
        f.Open();
        Tick(f.window->TGG);
        Tick(f.window->TGGPing);
        QTest::mouseClick(f.Page().Button1, Qt::LeftButton);
        QCOMPARE(calls, (QStringList{"pump", "ping", "button"}));
    }

    void WithoutAMessengerTheTimersAndButtonDoNothing() {
        WindowFixture f;
        f.Open();
        Tick(f.window->TGG);
        Tick(f.window->TGGPing);
        QTest::mouseClick(f.Page().Button1, Qt::LeftButton);
        QVERIFY(f.MemoLines().isEmpty());
        QVERIFY(f.errors.messages.isEmpty());
    }

    void AClickOnTheCharacterProtestsInSpeechOnly_data() {
        QTest::addColumn<bool>("speech");
        QTest::addColumn<QString>("engine");
        QTest::newRow("speech on") << true << "{DC7179BA-8589-44D8-8FF7-1799980B35F1}";
        QTest::newRow("speech off") << false << "";
    }
    void AClickOnTheCharacterProtestsInSpeechOnly() {
        QFETCH(bool, speech);
        QFETCH(QString, engine);
        WindowFixture f;
        f.Open();
        f.Settings().CBSynteza->setChecked(speech);
        f.character.ClearCalls();
        f.window->AgentClick();
        // rfind with position 0 can match only at the start, so this is a prefix test and the rest
        // of the spoken text is left open. The engine must be set in the call directly before
        // Speak.
        QCOMPARE(f.character.Calls().back().rfind("Speak hej uwa", 0), std::size_t{0});
        QCOMPARE(f.character.Calls()[f.character.Calls().size() - 2], "SetTTSEngineID " + engine.toStdString());
        QVERIFY(f.MemoLines().isEmpty());
    }

    void APauseWaitsInALoopThatRunsTimers() {
        EventLoopPauser pauser;
        bool ticked = false;
        // A zero timer fires only when an event loop runs. A Pause that merely slept would return
        // with ticked still false, and timers that fall due during the engine's pauses would be
        // held up.
        QTimer::singleShot(0, [&] { ticked = true; });
        pauser.Pause(1);
        QVERIFY(ticked);
    }
};

}  // namespace tobrin::window::test

QTEST_MAIN(tobrin::window::test::WindowTimersTest)
#include "window_timers_test.moc"
