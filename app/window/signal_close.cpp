#include "signal_close.h"

#include <QSocketNotifier>
#include <QWidget>

namespace tobrin::window {

SignalCloser::SignalCloser(QWidget& window) : window_(window) {
    if (signals_.Fd() < 0) return;
    notifier_ = new QSocketNotifier(signals_.Fd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalCloser::Readable);
}

void SignalCloser::Readable() {
    // The descriptor stays readable once a signal has come; one close is enough, and a close
    // that falls in a turn is held until the turn has ended.
    notifier_->setEnabled(false);
    window_.close();
}

}  // namespace tobrin::window
