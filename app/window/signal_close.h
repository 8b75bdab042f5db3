#pragma once

// SIGTERM, SIGINT and SIGHUP close the window the way its close box does, so that the
// shutdown runs and the files are written. The signals arrive through the same descriptor
// as the terminal's; the event loop watches it and closes the window.

#include <QObject>

#include "app/console/shutdown_signals.h"

class QSocketNotifier;
class QWidget;

namespace tobrin::window {

class SignalCloser : public QObject {
    Q_OBJECT

public:
    /// Installs the handlers; one closer at a time.
    explicit SignalCloser(QWidget& window);

private:
    void Readable();

    QWidget& window_;
    ShutdownSignals signals_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tobrin::window
