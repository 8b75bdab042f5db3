#pragma once

// SIGTERM and SIGINT close the window the way its close box does, so that the shutdown
// runs and the files are written. The handler only writes a byte to a pipe; the event loop
// reads it and closes the window.

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace tobrin::window {

class SignalCloser : public QObject {
    Q_OBJECT
public:
    /// Installs the handlers; one closer at a time.
    explicit SignalCloser(QWidget& window);
    ~SignalCloser() override;

private:
    void Readable();

    QWidget& window_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tobrin::window
