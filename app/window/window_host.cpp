/*
 * Implements the engine's output, input, timer and message box over Qt widgets, converting text
 * between the engine's form and QString at this border.
 */
#include "window_host.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include "app/window/engine_text.h"

namespace tobrin::window {

void MemoTranscript::Append(const std::string& line) {
    // The line is kept unconverted, so Lines() returns the engine's own text and not what the box
    // shows.
    lines_.Add(line);
    memo_.appendPlainText(FromEngine(line));
    memo_.verticalScrollBar()->setValue(memo_.verticalScrollBar()->maximum());
}

std::string LineEditInput::Text() const {
    return ToEngine(edit_.text());
}

void LineEditInput::SetText(const std::string& text) {
    edit_.setText(FromEngine(text));
}

void QtIdleTimer::Restart() {
    // The idle interval starts again from zero.
    timer_.stop();
    timer_.start();
}

void MessageBoxModal::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tobrin 4.5"), FromEngine(text), QMessageBox::Ok, &parent_);
    // Blocks the caller until the box is closed, while its own event loop keeps timers running.
    box.exec();
}

}  // namespace tobrin::window
