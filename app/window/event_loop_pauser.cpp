/*
 * Blocks the caller in a local event loop until a single-shot timer quits it; a zero or negative
 * pause still goes through the loop once.
 */
#include "event_loop_pauser.h"

#include <QEventLoop>
#include <QTimer>

namespace tobrin::window {

void EventLoopPauser::Pause(int milliseconds) {
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    // Qt's default coarse timer may miss its time by about 5 percent.
    end.setTimerType(Qt::PreciseTimer);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    end.start(milliseconds > 0 ? milliseconds : 0);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tobrin::window
