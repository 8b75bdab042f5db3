#pragma once

// Where the window tells the user that something went wrong: a message box, or, in tests,
// a recorder.

#include <QString>

class QWidget;

namespace tobrin::window {

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void Report(const QString& message) = 0;
};

class MessageBoxReporter : public ErrorReporter {
public:
    explicit MessageBoxReporter(QWidget& parent) : parent_(parent) {}
    void Report(const QString& message) override;

private:
    QWidget& parent_;
};

}  // namespace tobrin::window
