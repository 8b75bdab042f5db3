#pragma once

// A frameless top-level window that stays above the others and shows one image, cut to the
// image's outline. The cut (a window mask) keeps the transparent parts out of sight where no
// compositing manager draws them; with one, the translucent edges blend too.

#include <QImage>
#include <QWidget>
#include <functional>

namespace tobrin {

class ShapedWindow : public QWidget {
public:
    /// onClick, when given, runs at a left click on the window.
    explicit ShapedWindow(std::function<void()> onClick = {});

    /// Shows image from now on: the window takes its size and outline.
    void SetImage(QImage image);
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
    std::function<void()> onClick_;
};

}  // namespace tobrin
