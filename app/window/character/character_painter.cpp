/*
 * Paints a character part by part, in the model's order, so that later parts cover earlier ones.
 * Parts, visible flags and transforms are matched by index, so the pose must have an entry for
 * every part of the model.
 */
#include "character_painter.h"

#include <QPolygonF>

namespace tobrin {

namespace {

QColor ToQColor(const Color& c) {
    return QColor(c.r, c.g, c.b);
}

QPolygonF Points(const std::vector<double>& v) {
    QPolygonF points;
    // Coordinates lie flat as x, y, x, y; an odd value at the end is dropped, so five values make
    // two points.
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) points << QPointF(v[i], v[i + 1]);
    return points;
}

void PaintShape(QPainter& painter, const Shape& s) {
    if (s.stroke.none || s.strokeWidth <= 0) {
        painter.setPen(Qt::NoPen);
    } else {
        painter.setPen(QPen(ToQColor(s.stroke), s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.setBrush(s.fill.none || s.kind == ShapeKind::Line ? QBrush(Qt::NoBrush) : QBrush(ToQColor(s.fill)));
    const auto& v = s.values;
    // An ellipse needs four values (centre and two radii), a rectangle five (corner, size and
    // corner radius). They are read without a check of the count.
    switch (s.kind) {
        case ShapeKind::Ellipse:
            painter.drawEllipse(QPointF(v[0], v[1]), v[2], v[3]);
            break;
        case ShapeKind::Rect:
            painter.drawRoundedRect(QRectF(v[0], v[1], v[2], v[3]), v[4], v[4]);
            break;
        case ShapeKind::Polygon:
            painter.drawPolygon(Points(v));
            break;
        case ShapeKind::Line:
            painter.drawPolyline(Points(v));
            break;
    }
}

}  // namespace

void PaintCharacter(QPainter& painter, const CharacterModel& model, const Pose& pose) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform base = painter.transform();
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        if (!pose.visible[i]) continue;
        const Affine& m = pose.transforms[i];
        // Qt applies the left matrix first: the part's own, then the painter's. Starting from base
        // each time keeps one part's transform out of the next.
        painter.setTransform(QTransform(m.a, m.b, m.c, m.d, m.e, m.f) * base);
        for (const Shape& shape : model.parts[i].shapes) PaintShape(painter, shape);
    }
    painter.restore();
}

QImage RenderCharacter(const CharacterModel& model, const Pose& pose) {
    QImage image(model.width, model.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintCharacter(painter, model, pose);
    return image;
}

}  // namespace tobrin
