/*
 * Turns the engine's text into a balloon image. RenderBalloon measures the wrapped words first,
 * derives the box and the image from that size, then paints the outline as one path and the words
 * over it. The tail's strip is part of the image's height, so both tail directions give images of
 * the same size.
 */
#include "balloon_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "text/codepage.h"

namespace tobrin {

namespace {

constexpr int kMaxTextWidth = 220;
constexpr int kMaxCloudTextWidth = 160;
constexpr int kPadding = 10;
constexpr int kTail = 18;
constexpr int kEdge = 2;   // room for the outline
constexpr int kBump = 10;  // radius of a cloud's bumps
const QColor kPaper(255, 255, 235);
const QColor kInk(40, 40, 50);

}  // namespace

QString BalloonText(const std::string& cp1250) {
    return QString::fromStdString(Cp1250ToUtf8(cp1250));
}

QFont BalloonFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    return font;
}

QImage RenderBalloon(BalloonKind kind, const QString& text, const QFont& font, bool tailDown) {
    const QFontMetrics metrics(font);
    const bool cloud = kind == BalloonKind::Thought;
    const int wrapAt = cloud ? kMaxCloudTextWidth : kMaxTextWidth;  // a narrower cloud is a rounder one
    const QRect textRect = metrics.boundingRect(QRect(0, 0, wrapAt, 2000), Qt::TextWordWrap, text);
    // At least 40 wide, so that the box is 60 or more and the tail's 18 pixel base stays clear of
    // the rounded corners. Empty text still gets the height of one line.
    const int textW = std::max(textRect.width(), 40);
    const int textH = std::max(textRect.height(), metrics.height());
    // A cloud is an ellipse ringed with bumps: it must be wider and taller by the square root
    // of two to hold the text.
    const double grow = cloud ? 1.42 : 1.0;
    const int pad = cloud ? kBump : kPadding;
    // Words measuring 100 by 30 give a box of 120 by 50 and an image of 124 by 72, with the tail
    // and the outline's room included.
    const int boxW = static_cast<int>(textW * grow) + 2 * pad;
    const int boxH = static_cast<int>(textH * grow) + 2 * pad;
    QImage image(boxW + 2 * kEdge, boxH + kTail + 2 * kEdge, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    // With the tail up, the box moves down by kTail to leave the strip above it free.
    const QRectF box(kEdge, kEdge + (tailDown ? 0 : kTail), boxW, boxH);
    const double mid = image.width() / 2.0;
    QPainterPath path;
    if (cloud) {
        // Shrunk by a bump's radius, so that bumps centred on the ellipse just reach the edge of
        // the box.
        const QRectF core = box.adjusted(kBump, kBump, -kBump, -kBump);
        path.addEllipse(core);
        const double a = core.width() / 2, b = core.height() / 2;
        // The circumference, roughly pi times (a + b), is divided into steps of 16 pixels. That is
        // less than a bump's diameter of 20, so neighbours overlap. With a = 71 and b = 21 it
        // makes 18 bumps.
        const int bumps = std::max(8, static_cast<int>((a + b) * 3.14 / (kBump * 1.6)));
        for (int k = 0; k < bumps; ++k) {
            const double t = 2 * 3.14159265 * k / bumps;
            path.addEllipse(QPointF(core.center().x() + a * std::cos(t), core.center().y() + b * std::sin(t)), kBump,
                            kBump);
        }
        // The farther bubble ends 14 + 3 = 17 pixels from the box, inside the 18 of kTail.
        const double y0 = tailDown ? box.bottom() : box.top();
        const double dir = tailDown ? 1 : -1;
        path.addEllipse(QPointF(mid - 4, y0 + dir * 6), 5, 5);
        path.addEllipse(QPointF(mid - 10, y0 + dir * 14), 3, 3);
    } else {
        path.addRoundedRect(box, 12, 12);
        QPolygonF tail;
        // The base lies one pixel inside the box, so that united() below joins both into one shape
        // with no line between them.
        if (tailDown) {
            tail << QPointF(mid - 10, box.bottom() - 1) << QPointF(mid + 2, box.bottom() + kTail - 1)
                 << QPointF(mid + 8, box.bottom() - 1);
        } else {
            tail << QPointF(mid - 10, box.top() + 1) << QPointF(mid + 2, box.top() - kTail + 1)
                 << QPointF(mid + 8, box.top() + 1);
        }
        QPainterPath tailPath;
        tailPath.addPolygon(tail);
        path = path.united(tailPath);
    }
    path.setFillRule(Qt::WindingFill);  // overlapping bumps join instead of cancelling
    // simplified() keeps only the joined outline; otherwise the pen would also draw the arcs
    // inside the cloud.
    p.drawPath(path.simplified());
    p.setPen(kInk);
    p.setFont(font);
    const QRectF textBox(box.center().x() - textW / 2.0, box.center().y() - textH / 2.0, textW, textH);
    p.drawText(textBox, Qt::TextWordWrap | Qt::AlignCenter, text);
    return image;
}

}  // namespace tobrin
