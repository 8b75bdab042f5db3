// The window as the user first sees it: its form, the conversation page's controls at their
// places, the fonts and the tab order.

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include "app/window/window_style.h"
#include "window_fixture.h"

namespace tobrin::window::test {

namespace {

// The next control that Tab gives the focus to, as the focus chain orders them.
QWidget* NextTabStop(QWidget* from) {
    // The focus chain is a ring through the whole window, so coming back to the start means that
    // no other control takes Tab.
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        // TabFocus is one bit of the policy, so a control that also takes clicks passes the test.
        // The chain runs through the controls of the other pages too; these are skipped because
        // their page is hidden.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(next->window()) && next->isEnabled()) return next;
    }
    return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table, and its
// partner runs once for each row. Each test builds its own fixture and opens its own window, so
// nothing a test changes reaches the next one.
class ConversationPageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. Fusion is drawn by Qt itself, so the results do not hang on the
    // style of the desktop.
    void initTestCase() { QApplication::setStyle("Fusion"); }

    void TheWindowIsAFixedToolLikeForm() {
        WindowFixture f;
        TFMain& window = f.Open();
        QCOMPARE(window.windowTitle(), QString("Chatterbot Tobrin 4.5"));
        QCOMPARE(window.size(), QSize(799, 433));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(window.pos(), QPoint(173, 121));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(12, 95, 156));
        QCOMPARE(window.palette().color(QPalette::WindowText), QColor(166, 202, 240));
        // The page control covers the whole client area, from 0, 0 to the full 799 by 433.
        QCOMPARE(window.PageControl1->geometry(), window.rect());
    }

    void ThePagesInTheirOrderTheFirstActive() {
        WindowFixture f;
        TFMain& window = f.Open();
        // The captions are gathered into one list, so a swapped, missing or additional page fails
        // the comparison.
        QStringList captions;
        for (int i = 0; i < window.PageControl1->count(); ++i) captions << window.PageControl1->tabText(i);
        QCOMPARE(captions, (QStringList{"Rozmowa", "Ustawienia", "Baza danych", "Statystyki"}));
        QCOMPARE(window.PageControl1->currentIndex(), 0);
        for (QWidget* empty : {window.TabSheet3, window.TabSheet4}) QVERIFY(empty->children().isEmpty());
    }

    // The places are relative to the page. An empty caption is only a filler for controls without
    // one: the test compares captions of line edits and push buttons and passes over the rest.
    void ControlsAtTheirPlacesWithTheirCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Memo") << "Memo" << QRect(8, 8, 401, 321) << "";
        QTest::newRow("Pisz") << "Pisz" << QRect(8, 336, 777, 24) << "Pisz";
        QTest::newRow("BPisz") << "BPisz" << QRect(704, 372, 81, 25) << "Wyślij";
        QTest::newRow("Button1") << "Button1" << QRect(616, 372, 75, 25) << "Połącz z gg";
        QTest::newRow("Image1") << "Image1" << QRect(416, 0, 369, 329) << "";
    }
    void ControlsAtTheirPlacesWithTheirCaptions() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        WindowFixture f;
        f.Open();
        // The search goes by object name, so each control must carry its name as a property and
        // not just as a member of the class.
        auto* control = f.window->TabSheet1->findChild<QWidget*>(name);
        QVERIFY(control);
        // A control inside some other container would have its geometry measured from there, so
        // the parent must be the page itself.
        QCOMPARE(control->parentWidget(), f.window->TabSheet1);
        QCOMPARE(control->geometry(), place);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) QCOMPARE(edit->text(), caption);
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), caption);
    }

    void TheTranscriptIsReadOnlyWrappedAndScrolled() {
        WindowFixture f;
        f.Open();
        QPlainTextEdit* memo = f.Page().Memo;
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(166, 202, 240));
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(5, 58, 139));
        QCOMPARE(f.Page().Pisz->palette().color(QPalette::Base), QColor(166, 202, 240));
        QVERIFY(!f.Page().Image1->pixmap().isNull());
        // The picture is exactly as large as the label's place in the table above, so it fills the
        // label without scaling.
        QCOMPARE(f.Page().Image1->pixmap().size(), QSize(369, 329));
    }

    void FontsHaveTheLetterHeightsOfTheForm() {
        // The faces are loaded before the window is opened. Where they are missing, the heights
        // below would be those of a substitute, so the test is skipped instead of failing.
        if (!LoadWindowFonts()) QSKIP("fonts-wine is not installed");
        WindowFixture f;
        // QFontInfo tells which font is really used and not which was asked for, so a silent
        // substitute would show here.
        f.Open();
        // The bitmap face: letters 11 pixels high in the window, 13 in the transcript and input line.
        QCOMPARE(QFontInfo(f.window->font()).family(), QString("MS Sans Serif"));
        QCOMPARE(QFontMetrics(f.window->font()).ascent(), 11);
        QCOMPARE(QFontMetrics(f.Page().Memo->font()).ascent(), 13);
        QCOMPARE(QFontMetrics(f.Page().Pisz->font()).ascent(), 13);
        QCOMPARE(QFontMetrics(f.Settings().EditTTS->font()).ascent(), 11);
        QCOMPARE(QFontInfo(f.Page().Memo->font()).family(), QString("MS Sans Serif"));
    }

    // Each step starts from the control just reached, so the three comparisons together fix the
    // chain Memo, Pisz, Button1, BPisz. The casts give both sides of QCOMPARE the same type.
    void TabOrderIsMemoPiszButton1BPisz() {
        WindowFixture f;
        f.Open();
        ConversationPage& page = f.Page();
        QCOMPARE(NextTabStop(page.Memo), static_cast<QWidget*>(page.Pisz));
        QCOMPARE(NextTabStop(page.Pisz), static_cast<QWidget*>(page.Button1));
        QCOMPARE(NextTabStop(page.Button1), static_cast<QWidget*>(page.BPisz));
    }

    // The intervals are in milliseconds: 70 seconds, 10 seconds and one minute. The ping timer has
    // its interval but does not run yet. None is single-shot, so a running timer keeps ticking
    // without being started again.
    void TimersAtCreation() {
        WindowFixture f;
        TFMain& window = f.Open();
        QCOMPARE(window.TIdle->interval(), 70000);
        QVERIFY(window.TIdle->isActive());
        QCOMPARE(window.TGG->interval(), 10000);
        QVERIFY(window.TGG->isActive());
        QCOMPARE(window.TGGPing->interval(), 60000);
        QVERIFY(!window.TGGPing->isActive());
        for (QTimer* timer : {window.TIdle, window.TGG, window.TGGPing}) QVERIFY(!timer->isSingleShot());
    }
};

}  // namespace tobrin::window::test

// Supplies main with the application object and runs the slots. The moc file is included below
// because a Q_OBJECT class declared in a .cpp needs its generated code in the same file.
QTEST_MAIN(tobrin::window::test::ConversationPageTest)
#include "conversation_page_test.moc"
