#include "shaped_window.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace tobrin {

ShapedWindow::ShapedWindow(std::function<void()> onClick)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      onClick_(std::move(onClick)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window ends the program
}

void ShapedWindow::SetImage(QImage image) {
    image_ = std::move(image);
    if (size() != image_.size()) resize(image_.size());
    // Pixels at least half opaque belong to the window. An empty mask would mean no mask at
    // all (the whole rectangle), so a fully transparent image keeps one pixel.
    QRegion outline(QBitmap::fromImage(image_.createAlphaMask(Qt::ThresholdAlphaDither)));
    if (outline.isEmpty()) outline = QRegion(image_.width() / 2, image_.height() - 1, 1, 1);
    setMask(outline);
    update();
}

void ShapedWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
}

void ShapedWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick_) onClick_();
}

}  // namespace tobrin
