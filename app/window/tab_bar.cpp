/*
 * Paints the tabs in two steps: the style draws each tab without its text, then
 * PageControl1DrawTab writes the caption at the place and in the colour that PlaceTabCaption
 * gives.
 */
#include "tab_bar.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

#include "app/window/tab_caption.h"

namespace tobrin::window {

void PageControl1DrawTab(QPainter& painter, const QString& caption, const QRect& tab, bool active,
                         const QColor& background) {
    const CaptionPlacement place = PlaceTabCaption({tab.left(), tab.top(), tab.width(), tab.height()}, active);
    // Pen and background mode must not leak into the style's drawing of the next tab, so they are
    // restored at the end.
    painter.save();
    painter.setPen(QColor(place.colour.red, place.colour.green, place.colour.blue));
    painter.setBackground(background);
    painter.setBackgroundMode(Qt::OpaqueMode);
    // drawText takes the baseline, not the top: with a top of 2 and an ascent of 11 the text is
    // drawn at 13.
    painter.drawText(QPoint(place.left, place.top + painter.fontMetrics().ascent()), caption);
    painter.restore();
}

void TabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setFont(font());
    auto drawTab = [&](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        // With the text left in, the style would write the caption a second time.
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTab, option);
        PageControl1DrawTab(painter, tabText(index), tabRect(index), index == currentIndex(),
                            palette().color(QPalette::Window));
    };
    // The active tab is drawn last: it overlaps its neighbours.
    for (int i = 0; i < count(); ++i) {
        if (i != currentIndex()) drawTab(i);
    }
    // The index is -1 when the bar has no tabs.
    if (currentIndex() >= 0) drawTab(currentIndex());
}

}  // namespace tobrin::window
