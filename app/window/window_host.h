#pragma once

// The engine's host devices over the window's widgets and timers.

#include <QString>

#include "engine/host.h"
#include "text/string_list.h"

class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QWidget;

namespace tobrin::window {

/// The transcript box; keeps the engine's lines as they came for "rozmowa.log".
class MemoTranscript : public Transcript {
public:
    explicit MemoTranscript(QPlainTextEdit& memo) : memo_(memo) {}
    void Append(const std::string& line) override;
    StringList Lines() const override { return lines_; }

private:
    QPlainTextEdit& memo_;
    StringList lines_;
};

/// The input line "Pisz".
class LineEditInput : public InputBox {
public:
    explicit LineEditInput(QLineEdit& edit) : edit_(edit) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;

private:
    QLineEdit& edit_;
};

class QtIdleTimer : public IdleTimer {
public:
    explicit QtIdleTimer(QTimer& timer) : timer_(timer) {}
    void Restart() override;

private:
    QTimer& timer_;
};

/// The simple message box with one OK button, captioned with the application's title.
class MessageBoxModal : public ModalBox {
public:
    explicit MessageBoxModal(QWidget& parent) : parent_(parent) {}
    void ShowMessage(const std::string& text) override;

private:
    QWidget& parent_;
};

}  // namespace tobrin::window
