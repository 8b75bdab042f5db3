#include "app/window/character/balloon_painter.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace tobrin {
namespace {

// "zażółć gęślą jaźń" in code page 1250, as the engine holds it.
const std::string kPolishCp1250 = "za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1";

int Dark(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qAlpha(p) == 255 && qGray(p) < 128;
        }
    return count;
}

TEST(Balloon, PolishLettersReachTheBalloonIntact) {
    const QString text = BalloonText(kPolishCp1250);
    EXPECT_EQ(text, QString::fromUtf8("zażółć gęślą jaźń"));
    const QFontMetrics metrics(BalloonFont());
    for (const QChar c : text) EXPECT_TRUE(metrics.inFont(c)) << "no glyph for U+" << std::hex << int(c.unicode());
    // The letters with marks are drawn as themselves, not as their plain letters.
    EXPECT_NE(RenderBalloon(BalloonKind::Word, text, BalloonFont(), true),
              RenderBalloon(BalloonKind::Word, QString::fromUtf8("zazolc gesla jazn"), BalloonFont(), true));
}

TEST(Balloon, WordAndThoughtBalloonsHoldTheirText) {
    struct Case {
        BalloonKind kind;
        bool tailDown;
    };
    const QString shortText = QString::fromUtf8("hej");
    const QString longText = QString::fromUtf8("to jest dość długie zdanie, które musi się zawinąć w kilka wierszy");
    for (const Case& c : {Case{BalloonKind::Word, true}, Case{BalloonKind::Word, false},
                          Case{BalloonKind::Thought, true}, Case{BalloonKind::Thought, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.tailDown);
        const QImage small = RenderBalloon(c.kind, shortText, BalloonFont(), c.tailDown);
        const QImage big = RenderBalloon(c.kind, longText, BalloonFont(), c.tailDown);
        EXPECT_GT(big.height(), small.height());                          // long text wraps onto more lines
        EXPECT_LE(big.width(), c.kind == BalloonKind::Word ? 250 : 340);  // wrapped, not one long line
        EXPECT_EQ(qAlpha(big.pixel(0, 0)), 0);                            // outside the balloon stays clear
        EXPECT_EQ(qAlpha(big.pixel(big.width() / 2, big.height() / 2)), 255);
        EXPECT_GT(Dark(big), Dark(small));  // the ink of the words
    }
    EXPECT_NE(RenderBalloon(BalloonKind::Word, shortText, BalloonFont(), true),
              RenderBalloon(BalloonKind::Thought, shortText, BalloonFont(), true));
}

}  // namespace
}  // namespace tobrin
