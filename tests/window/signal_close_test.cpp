// SIGTERM, SIGINT and SIGHUP close the window as its close box does: the shutdown runs.

#include <csignal>

#include "app/window/signal_close.h"
#include "window_fixture.h"

namespace tobrin::window::test {

class SignalCloseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle("Fusion"); }

    void ASignalClosesTheWindowAndTheLogIsWritten_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void ASignalClosesTheWindowAndTheLogIsWritten() {
        QFETCH(int, signal);
        WindowFixture f;
        f.Open();
        SignalCloser closer(*f.window);
        f.Send("czesc");
        std::raise(signal);
        QVERIFY(f.window->isVisible());  // the handler only notes it
        QCoreApplication::processEvents();
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.dir.Read("rozmowa.log").rfind("Ty: czesc\r\n", 0) == 0);
    }
};

}  // namespace tobrin::window::test

QTEST_MAIN(tobrin::window::test::SignalCloseTest)
#include "signal_close_test.moc"
