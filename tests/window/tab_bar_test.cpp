// The page control: the tab bar writes its captions itself (looked at pixel by pixel in a
// rendering of the bar), and a page change moves the character.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>

#include "app/window/tab_bar.h"
#include "window_fixture.h"

namespace tobrin::window::test {

namespace {

// FirstInk compares pixels for exact equality, so these must be the very colours the bar paints
// with; a blended edge pixel would not count as ink.
const QColor kWhiteCaption(255, 255, 255);
const QColor kSkyBlueCaption(166, 202, 240);

/// The leftmost column and topmost row inside area that hold colour; (-1, -1) for none.
QPoint FirstInk(const QImage& image, const QRect& area, const QColor& colour) {
    // Left and top are tracked separately, so the result is the corner of the ink's bounding box
    // and need not be an ink pixel itself: ink at (5, 2) and (3, 4) gives (3, 2). Rows are scanned
    // downwards, so the first hit settles top, while left can still shrink in later rows.
    int left = -1;
    int top = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != colour) continue;
            if (left < 0 || x < left) left = x;
            if (top < 0) top = y;
        }
    }
    return {left, top};
}

/// Where a caption's first ink lies when its text cell starts at (0, 0).
QPoint InkOffset(const QString& caption, const QFont& font) {
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // drawText with a point takes the baseline, so going down by the ascent puts the top of the
    // text cell at y = 0.
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), caption);
    painter.end();
    return FirstInk(image, image.rect(), Qt::white);
}

}  // namespace

class TabBarTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle("Fusion"); }

    void CaptionsAreWrittenInTheirColoursAndOffsets_data() {
        QTest::addColumn<int>("active");
        for (int i = 0; i < 4; ++i) QTest::newRow(qPrintable(QString("page %1 active").arg(i))) << i;
    }
    void CaptionsAreWrittenInTheirColoursAndOffsets() {
        QFETCH(int, active);
        WindowFixture f;
        f.Open(false);
        f.window->PageControl1->setCurrentIndex(active);
        QTabBar* bar = f.window->PageControl1->tabBar();
        const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // tabRect gives widget coordinates, which can index the image only while one image pixel
        // stands for one widget pixel. On a display scaled by 2 the sizes would differ and this
        // check would stop the test.
        QCOMPARE(image.size(), bar->size());
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            const bool isActive = i == active;
            // Measuring the same caption in the same font cancels out the glyphs' own margin, so
            // the comparison below shows the position of the cell alone.
            const QPoint ink = InkOffset(bar->tabText(i), bar->font());
            const QPoint found = FirstInk(image, tab, isActive ? kWhiteCaption : kSkyBlueCaption);
            // The cell starts 4 pixels in on the active tab and 2 on the others, and 2 down on
            // both. For an active tab at (0, 0) whose glyphs begin at (1, 3), the first ink must
            // be at (5, 5).
            const QPoint expected = tab.topLeft() + QPoint(isActive ? 4 : 2, 2) + ink;
            QCOMPARE(found, expected);
            // No caption pixel of the other colour on this tab.
            QCOMPARE(FirstInk(image, tab, isActive ? kSkyBlueCaption : kWhiteCaption), QPoint(-1, -1));
            // The text cell is filled with the page control's background.
            QCOMPARE(image.pixelColor(expected.x() - ink.x(), tab.top() + 2), QColor(12, 95, 156));
        }
    }

    void DrawTabWritesOnTheBackgroundInItsCell() {
        QImage image(120, 30, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QFont font = QApplication::font();
        font.setPixelSize(13);
        // Without antialiasing, edge pixels carry the full pen colour, which FirstInk needs to
        // find them.
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        PageControl1DrawTab(painter, "Rozmowa", QRect(10, 5, 100, 20), true, QColor(12, 95, 156));
        painter.end();
        const QPoint ink = InkOffset("Rozmowa", font);
        // The rectangle starts at (10, 5) and the tab is active, so the cell begins at (10 + 4, 5
        // + 2) = (14, 7).
        QCOMPARE(FirstInk(image, image.rect(), Qt::white), QPoint(14, 7) + ink);
        QCOMPARE(image.pixelColor(14, 7), QColor(12, 95, 156));
        QCOMPARE(image.pixelColor(13, 7), QColor(Qt::black));  // nothing left of the cell
    }

    void PageChangesMoveTheCharacter_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("call");
        QTest::newRow("Ustawienia") << 1 << "MoveToSideOfObject GBAgent 4";
        QTest::newRow("Baza danych") << 2 << "MoveToSideOfObject GBAgent 4";
        QTest::newRow("Statystyki") << 3 << "MoveToSideOfObject GBAgent 4";
    }
    void PageChangesMoveTheCharacter() {
        QFETCH(int, page);
        QFETCH(QString, call);
        WindowFixture f;
        f.Open();
        f.character.ClearCalls();
        f.window->PageControl1->setCurrentIndex(page);
        QCOMPARE(f.character.Calls(), std::vector<std::string>{call.toStdString()});
        f.character.ClearCalls();
        f.window->PageControl1->setCurrentIndex(0);
        // The whole list is compared, so order counts: the character is shown first and moved back
        // second.
        const std::vector<std::string> back = {"Show true", "MoveToSideOfObject Image1 4"};
        QCOMPARE(f.character.Calls(), back);
    }

    void AHiddenCharacterStaysWhereItIs() {
        WindowFixture f;
        f.Open();
        f.Settings().CBShowTobrin->click();
        f.character.ClearCalls();
        for (int page : {1, 2, 0}) f.window->PageControl1->setCurrentIndex(page);
        QVERIFY(f.character.Calls().empty());
    }

    void AnOpenMessengerSessionKeepsTheCharacterOffTheBackdrop() {
        WindowFixture f;
        tobrin::test::FakeMessenger session;
        session.open = true;
        // Open copies the messenger link into the window's services, so the session has to be set
        // before that call.
        f.messenger.session = &session;
        f.Open();
        f.character.ClearCalls();
        f.window->PageControl1->setCurrentIndex(1);
        f.window->PageControl1->setCurrentIndex(0);
        // Two page changes leave one entry: the return to page 0 neither shows nor moves the
        // character while the session is open.
        QCOMPARE(f.character.Calls(), std::vector<std::string>{"MoveToSideOfObject GBAgent 4"});
    }

    void ControlRectanglesAreTheCurrentScreenPlaces() {
        WindowFixture f;
        TFMain& window = f.Open();
        const QRect image = *window.ScreenRectOfControl("Image1");
        QCOMPARE(image.size(), QSize(369, 329));
        QCOMPARE(image.topLeft(), f.Page().Image1->mapToGlobal(QPoint(0, 0)));
        // The group's place is the same for every page other than "Rozmowa", shown or not.
        const QRect group = *window.ScreenRectOfControl("GBAgent");
        QCOMPARE(group.size(), QSize(241, 193));
        QCOMPARE(group.topLeft() - image.topLeft(), QPoint(544 - 416, 200 - 0));
        for (int page : {1, 2, 3}) {
            window.PageControl1->setCurrentIndex(page);
            QCOMPARE(*window.ScreenRectOfControl("GBAgent"), group);
        }
        // The rectangle must shift by the same (30, 40), so one remembered from an earlier call
        // would fail here.
        window.move(window.pos() + QPoint(30, 40));
        QCOMPARE(*window.ScreenRectOfControl("GBAgent"), group.translated(30, 40));
        QVERIFY(!window.ScreenRectOfControl("NoSuchControl"));
    }
};

}  // namespace tobrin::window::test

QTEST_MAIN(tobrin::window::test::TabBarTest)
#include "tab_bar_test.moc"
