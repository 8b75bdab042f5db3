// The window logged in to a Gadu-Gadu server of ours on 127.0.0.1 through the real libgadu:
// the connect button, the pump and keep-alive ticks (driven by calling their handlers), the
// boxes, the character and the engine answering contacts.

#include <poll.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstring>

#include "messenger/libgadu_messenger.h"
#include "support/gg_test_server.h"
#include "window_fixture.h"

namespace tobrin::window::test {

namespace {

using Server = tobrin::test::GgTestServer;
using Seen = Server::Seen;
using namespace std::chrono_literals;

// Bounds PumpUntil and the waits on the server, so an event that does not come fails the test
// instead of hanging it.
constexpr auto kLimit = 5s;  // what no step on loopback comes near

// Compared whole, so the space on either side of the line break and the mix of plain and Polish
// letters count.
const QString kFailureBox =
    "blad: Nie udalo sie polaczyc z serwerem gg \n sprawdź czy poprawnie zostal wprowadzony numer i haslo";

/// The window with the messenger as main() makes it, logging in to a server of ours.
struct Connected {
    // Everything the window reads while opening has to be ready before f.Open(): dict.ai is
    // already gone if the test wants no knowledge, the server's address is in the environment and
    // the factory is in place. The number and the password go into the edits afterwards, since the
    // edits exist only then.
    explicit Connected(Server::Options options = {}, bool knowledge = true) : server(options) {
        if (!knowledge) std::filesystem::remove(f.dir.Path() / "dict.ai");
        qputenv("TOBRIN_GG_SERVER", QByteArray::fromStdString(server.Address()));
        f.services.makeMessenger = [this](messenger::MessengerWindow& controls, RandomSource& random) {
            auto made = std::make_unique<messenger::LibgaduMessenger>(controls, random, f.progress, &trace);
            // The messenger goes to the caller, and only this borrowed pointer stays behind for
            // the tests to look at the session.
            bridge = &made->Bridge();
            return made;
        };
        f.Open();
        f.Settings().GGNumer->setText("1234");
        f.Settings().GGPass->setText("tajne haslo");
    }
    // The variable belongs to the whole process. Left set, it would point windows of later tests
    // at a server that is gone.
    ~Connected() { qunsetenv("TOBRIN_GG_SERVER"); }

    // Button1Click returns once the login has ended, so IsOpen can be asked straight away. A
    // failed login returns false at once, without waiting out kLimit. The wait for the empty
    // contact list makes sure the server has seen the login through before a test goes on.
    bool LogIn() {
        f.window->Button1Click();
        return bridge->IsOpen() && server.WaitFor([](const Seen& s) { return s.emptyListNotified; }, kLimit);
    }
    /// Ticks the pump whenever the session's socket is ready, until done holds.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + kLimit;
        // The condition is looked at before the clock, so one that already holds passes without a
        // tick, and one met by the last tick still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Asked again on each round, because a tick can change what the session waits for or
            // end it.
            const messenger::SocketWait wait = bridge->Wait();
            if (wait.fd >= 0) {
                pollfd target{wait.fd, static_cast<short>((wait.read ? POLLIN : 0) | (wait.write ? POLLOUT : 0)), 0};
                // The result is not used: after 50 ms without an event the pump ticks all the
                // same, so a quiet socket delays the look at the condition and the clock only
                // briefly.
                poll(&target, 1, 50);
            }
            f.window->TGGTimer();
        }
        return true;
    }
    // At least count, so a surplus message does not run into the limit. Tests that need the exact
    // number compare the size afterwards.
    bool Sent(std::size_t count) {
        return server.WaitFor([count](const Seen& s) { return s.sent.size() >= count; }, kLimit);
    }
    QString Caption() { return f.Page().Button1->text(); }
    bool CharacterCalled(const std::string& call) {
        const auto& calls = f.character.Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    // Members go in reverse order: f, declared last, is destroyed first, so the window and its
    // messenger end while the trace stream and the server they use still exist. Moving f up would
    // break that.
    Server server;
    std::ostringstream trace;
    // Null until the window has called the factory, and not owned here.
    messenger::MessengerBridge* bridge = nullptr;
    WindowFixture f;
};

}  // namespace

// Qt Test runs the private slots one by one. A slot ending in _data fills the table of rows for
// the slot of the same name. Each run builds its own window, so no settings or sessions carry
// over.
class MessengerControlsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle("Fusion"); }

    // The item is the index in GGState, where -1 means nothing chosen, and the status is the
    // lowest byte the server must receive. With nothing chosen the login still goes out with 2,
    // the same as for the first entry without a description, and the text is sent along.
    void AClickLogsInWithTheSettingsPage_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("status");
        QTest::newRow("Dostępny") << 0 << "" << 2;
        QTest::newRow("Zaraz wracam, described") << 1 << "zaraz" << 5;
        QTest::newRow("Niedostępny, Polish letters") << 3 << "zażółć gęślą" << 21;
        QTest::newRow("no item, described") << -1 << "opis" << 2;  // 0 leaves it to the library
    }
    void AClickLogsInWithTheSettingsPage() {
        QFETCH(int, item);
        QFETCH(QString, description);
        QFETCH(int, status);
        Connected c;
        c.f.Settings().GGState->setCurrentIndex(item);
        c.f.Settings().GGDescript->setText(description);
        // Drops what opening the window made the character do, so the exact list below holds the
        // calls of the login alone.
        c.f.character.ClearCalls();
        QVERIFY(c.LogIn());
        QCOMPARE(c.Caption(), QString("Rozłącz z gg"));
        QVERIFY(c.f.window->TGGPing->isActive());
        QCOMPARE(c.f.window->TGGPing->interval(), 60000);
        QCOMPARE(c.f.character.Calls(), std::vector<std::string>{"Hide false"});
        QVERIFY(!c.f.window->State().characterShown);
        QVERIFY(!QGuiApplication::overrideCursor());  // the hourglass is gone again
        QCOMPARE(c.f.progress.str(), std::string("Polaczono\n"));
        const Seen seen = c.server.Snapshot();
        QCOMPARE(seen.logins.size(), std::size_t{1});
        QVERIFY(seen.logins[0].hashMatches);
        QCOMPARE(seen.logins[0].uin, 1234u);
        // Only the lowest byte is compared, so bits set higher up do not matter: 0x4015 would
        // count as 0x15, which is 21.
        QCOMPARE(static_cast<int>(seen.logins[0].status & 0xff), status);
        QCOMPARE(QString::fromStdString(seen.logins[0].description), description);
        // The password goes to the server as its hash alone, and nowhere else.
        QVERIFY(c.trace.str().find("tajne") == std::string::npos);
        QVERIFY(c.f.progress.str().find("tajne") == std::string::npos);

        // Called by hand, because the timer's 60000 ms are far beyond kLimit. The one ping counted
        // can therefore only come from this call.
        c.f.window->TGGPingTimer();
        QVERIFY(c.server.WaitFor([](const Seen& s) { return s.pings == 1; }, kLimit));
    }

    void ASecondClickLogsOff() {
        Connected c;
        c.f.Settings().CBShowTobrin->setChecked(false);  // shown again all the same
        QVERIFY(c.LogIn());
        c.f.character.ClearCalls();
        c.f.window->Button1Click();
        QVERIFY(!c.bridge->IsOpen());
        // The server notices the closed socket in its own time, so this has to be a wait and not a
        // snapshot.
        QVERIFY(c.server.WaitFor([](const Seen& s) { return s.clientClosed; }, kLimit));
        QCOMPARE(c.Caption(), QString("Połącz z gg"));
        QVERIFY(!c.f.window->TGGPing->isActive());
        QCOMPARE(c.f.character.Calls(), std::vector<std::string>{"Show false"});
        QVERIFY(c.f.window->State().characterShown);
        // And the next click logs in again.
        QVERIFY(c.LogIn());
        QCOMPARE(c.server.Snapshot().logins.size(), std::size_t{2});
    }

    void AFailedLoginShowsTheBoxAndLooksDisconnected_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("password");
        QTest::newRow("refused") << true << "tajne haslo";
        QTest::newRow("wrong password") << false << "zle haslo";
    }
    // Both rows must look the same to the user: a server that refuses the right password, and one
    // that accepts logins but gets a wrong password.
    void AFailedLoginShowsTheBoxAndLooksDisconnected() {
        QFETCH(bool, refused);
        QFETCH(QString, password);
        Connected c({.mode = refused ? Server::Mode::Refuse : Server::Mode::Accept});
        c.f.Settings().GGPass->setText(password);
        c.f.character.ClearCalls();
        c.f.window->Button1Click();
        QVERIFY(!c.bridge->IsOpen());
        QCOMPARE(c.f.captionedBoxes, QStringList{kFailureBox});
        QCOMPARE(c.Caption(), QString("Połącz z gg"));
        QVERIFY(!c.f.window->TGGPing->isActive());
        // The character is hidden before the outcome is known, so a failure has to bring it back.
        QCOMPARE(c.f.character.Calls(), (std::vector<std::string>{"Hide false", "Show false"}));
        QVERIFY(c.f.window->State().characterShown);
        QVERIFY(!QGuiApplication::overrideCursor());
        // Only the beginning is fixed; the reason after it depends on how the login failed.
        QVERIFY(QString::fromStdString(c.f.progress.str()).startsWith("Nie udalo sie polaczyc z serwerem: "));
        QVERIFY(c.f.errors.messages.isEmpty());
        // One login reached the server, so the failure is the server's answer, and it is not tried
        // again.
        QCOMPARE(c.server.Snapshot().logins.size(), std::size_t{1});
    }

    void ANumberThatIsNoneIsShownAndNothingLogsIn_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "";
        // The largest number in 32 bits is 4294967295.
        QTest::newRow("beyond 32 bits") << "99999999999";
    }
    void ANumberThatIsNoneIsShownAndNothingLogsIn() {
        QFETCH(QString, number);
        Connected c;
        c.f.Settings().GGNumer->setText(number);
        c.f.window->Button1Click();
        QCOMPARE(c.f.errors.messages.size(), 1);
        QVERIFY(c.f.captionedBoxes.isEmpty());
        QCOMPARE(c.Caption(), QString("Połącz z gg"));
        QVERIFY(!c.f.window->TGGPing->isActive());
        QVERIFY(c.f.window->State().characterShown);
        // The number is checked before a connection is opened, so the server sees nothing at all.
        QCOMPARE(c.server.Snapshot().connections, 0);
    }

    void AContactIsAnsweredAndTheEchoShowsItsNumber() {
        Connected c;
        c.f.Settings().CBin->setChecked(false);  // no wandering thoughts
        QVERIFY(c.LogIn());
        // Queued before the message is pumped. "czesc" has 5 bytes, so 3 × 5 + 200 gives the 215
        // ms checked below.
        c.f.random.Queue({3});  // the pump's interval: 3 × 5 bytes + 200 ms
        c.server.Deliver(555, "czesc");
        // The peer's number tells that the message has come in. The replies still have to cross
        // the socket, hence the separate wait for two of them.
        QVERIFY(c.PumpUntil([&] { return c.bridge->PeerNumber() == 555; }));
        QVERIFY(c.Sent(2));
        Seen seen = c.server.Snapshot();
        QCOMPARE(seen.sent.size(), std::size_t{2});  // the answer and the empty separator
        QCOMPARE(seen.sent[0].recipient, 555u);
        QCOMPARE(seen.sent[1].recipient, 555u);
        const QStringList lines = c.f.MemoLines();
        QCOMPARE(lines.value(0), QString("555: czesc"));  // the echo is taken from Pisz
        QCOMPARE(lines.value(1), "Tobrin: " + QString::fromStdString(seen.sent[0].text));
        QCOMPARE(c.f.window->TGG->interval(), 215);
        QVERIFY(c.f.window->TGG->isActive());

        // A line typed in the window while connected goes to the same contact, Polish letters too.
        c.f.Send("zażółć");
        // Two messages from the first answer and two from this one, so the new answer is at index
        // 2.
        QVERIFY(c.Sent(4));
        seen = c.server.Snapshot();
        QCOMPARE(seen.sent[2].recipient, 555u);
        const QStringList later = c.f.MemoLines();
        // The lines already in the transcript set the offset, so the new echo is found behind them
        // however many there were.
        QCOMPARE(later.value(lines.size()), QString("555: zażółć"));
        QCOMPARE(later.value(lines.size() + 1), "Tobrin: " + QString::fromStdString(seen.sent[2].text));
        QVERIFY(c.trace.str().find("czesc") == std::string::npos);
    }

    // Missing knowledge does not stop the login. A contact's message is still taken in and its
    // number kept, but it brings the error from the start again instead of a reply, and the
    // session stays open.
    void WithoutItsKnowledgeTheBotAnswersNoContact() {
        Connected c({}, false);
        QCOMPARE(c.f.errors.messages.size(), 1);  // at the start
        QVERIFY(c.LogIn());
        c.server.Deliver(555, "czesc");
        QVERIFY(c.PumpUntil([&] { return c.bridge->PeerNumber() == 555; }));
        QCOMPARE(c.f.errors.messages.size(), 2);
        QCOMPARE(c.f.errors.messages[1], c.f.errors.messages[0]);
        QVERIFY(c.f.MemoLines().isEmpty());
        QVERIFY(c.server.Snapshot().sent.empty());
        QVERIFY(c.bridge->IsOpen());
    }

    void TheServerClosingShowsTheNoticeOnceAndDisconnects() {
        Connected c;
        QVERIFY(c.LogIn());
        c.f.character.ClearCalls();
        int notices = 0;
        // Runs inside the notice, which itself was opened from a pump tick. The session must
        // already be closed by then, or the nested tick could open a second notice and the count
        // would pass 1.
        c.f.modal.whileOpen = [&] {
            // Ticks that come while the notice is open find no session.
            ++notices;
            c.f.window->TGGTimer();
            c.f.window->TGGPingTimer();
        };
        c.server.CloseClient();
        QVERIFY(c.PumpUntil([&] { return !c.bridge->IsOpen(); }));
        QCOMPARE(notices, 1);
        QCOMPARE(c.f.modal.messages, std::vector<std::string>{"Polaczenie zostalo zerwane"});
        QVERIFY(c.f.captionedBoxes.isEmpty());
        QCOMPARE(c.Caption(), QString("Połącz z gg"));
        QVERIFY(!c.f.window->TGGPing->isActive());
        QCOMPARE(c.f.character.Calls(), std::vector<std::string>{"Show false"});
        QVERIFY(c.f.window->State().characterShown);
        QVERIFY(QString::fromStdString(c.f.progress.str()).contains("Polaczenie przerwane: "));
        // Ticks after the notice has gone must stay quiet as well.
        c.f.window->TGGTimer();
        c.f.window->TGGPingTimer();
        QCOMPARE(notices, 1);
        QVERIFY(c.f.errors.messages.isEmpty());
    }

    void WhileConnectedTheConversationPageLeavesTheCharacterAlone() {
        Connected c;
        QVERIFY(c.LogIn());
        c.f.window->CBShowTobrinClick(true);  // the user shows it while connected
        c.f.character.ClearCalls();
        c.f.window->PageControl1->setCurrentIndex(1);
        c.f.window->PageControl1->setCurrentIndex(0);
        // The way to the other page and back leaves a single move, to GBAgent. The move to Image1
        // comes only after logging off, as checked below.
        QCOMPARE(c.f.character.Calls(), std::vector<std::string>{"MoveToSideOfObject GBAgent 4"});
        c.f.window->Button1Click();  // logged off: "Rozmowa" brings it back
        c.f.character.ClearCalls();
        c.f.window->PageControl1->setCurrentIndex(1);
        c.f.window->PageControl1->setCurrentIndex(0);
        QCOMPARE(c.f.character.Calls().back(), std::string("MoveToSideOfObject Image1 4"));
    }

    void ClosingTheWindowGivesTheLoginUp() {
        Connected c({.mode = Server::Mode::Silent});
        int cursorDuringLogin = -1;
        // The server stays silent, so the login cannot finish by itself. The zero timer fires from
        // the events handled inside Button1Click, which is how the window gets closed in the
        // middle of it. The -1 would remain if the timer had not run by then or no override cursor
        // was set.
        QTimer::singleShot(0, c.f.window.get(), [&] {
            if (const QCursor* cursor = QGuiApplication::overrideCursor()) cursorDuringLogin = cursor->shape();
            c.f.window->close();
        });
        c.f.window->Button1Click();
        QCOMPARE(cursorDuringLogin, static_cast<int>(Qt::WaitCursor));
        QVERIFY(!c.bridge->IsOpen());
        QVERIFY(!c.f.window->isVisible());  // the close came once the login had ended
        QVERIFY(c.f.captionedBoxes.isEmpty());
        QVERIFY(c.f.errors.messages.isEmpty());
        QCOMPARE(c.f.progress.str(),
                 "Nie udalo sie polaczyc z serwerem: " + std::string(std::strerror(ECANCELED)) + "\n");
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(c.f.dir.Exists("rozmowa.log"));
    }

    void ABadServerAddressIsShownAndTheWindowRunsWithoutTheMessenger() {
        qputenv("TOBRIN_GG_SERVER", "nie-adres");
        // Not a Connected, which would put a working address into the environment.
        WindowFixture f;
        f.services.makeMessenger = [&f](messenger::MessengerWindow& controls, RandomSource& random) {
            return std::make_unique<messenger::LibgaduMessenger>(controls, random, f.progress, nullptr);
        };
        f.Open();
        // Cleared before the first check, because a failing QCOMPARE leaves the function at once
        // and the bad address would stay for later tests.
        qunsetenv("TOBRIN_GG_SERVER");
        QCOMPARE(f.errors.messages.size(), 1);
        QVERIFY(f.errors.messages[0].contains("nie-adres"));
        // With no messenger the button and both ticks do nothing, and the one error from the start
        // is not repeated.
        f.window->Button1Click();
        f.window->TGGTimer();
        f.window->TGGPingTimer();
        QCOMPARE(f.Page().Button1->text(), QString("Połącz z gg"));
        QCOMPARE(f.errors.messages.size(), 1);
        f.Send("czesc");
        // Without a contact the echo is labelled "Ty" instead of a number.
        QVERIFY(f.MemoLines().value(0).startsWith("Ty: czesc"));
    }
};

}  // namespace tobrin::window::test

// The class with Q_OBJECT stands in a .cpp file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(tobrin::window::test::MessengerControlsTest)
#include "messenger_controls_test.moc"
