#pragma once

// The page control's tab bar: the style paints each tab's frame and background, the bar
// writes the captions itself (PageControl1DrawTab).

#include <QColor>
#include <QTabBar>
#include <QTabWidget>

class QPainter;

namespace tobrin::window {

/// Writes a tab's caption: white and 4 pixels in on the active tab, sky blue and 2 pixels in
/// on the others, 2 pixels below the top, on background.
void PageControl1DrawTab(QPainter& painter, const QString& caption, const QRect& tab, bool active,
                         const QColor& background);

class TabBar : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The page control, with the tab bar above.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr) : QTabWidget(parent) {
        auto* tabs = new TabBar(this);
        tabs->setObjectName("PageControl1Tabs");
        setTabBar(tabs);
    }
};

}  // namespace tobrin::window
