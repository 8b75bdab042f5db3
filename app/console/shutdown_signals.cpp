/*
 * A signal handler records the first signal and writes a byte to a pipe, which turns an
 * asynchronous event into something poll can see. The constructor opens the pipe before it
 * installs the handlers, and the destructor undoes this in reverse. Both work on file-level state,
 * because a handler receives no object.
 */
#include "app/console/shutdown_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace tobrin {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Shared with the handler, which may touch nothing else.
volatile std::sig_atomic_t received = 0;
int pipeEnds[2] = {-1, -1};
// Same order as kSignals: entry i belongs to signal i.
struct sigaction previous[3];
struct sigaction previousPipe;

extern "C" void OnShutdownSignal(int signal) {
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    if (received == 0) received = signal;
    const char byte = static_cast<char>(signal);
    // A full pipe already says it all: the byte is not needed then.
    [[maybe_unused]] const ssize_t put = write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

ShutdownSignals::ShutdownSignals() {
    received = 0;
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnShutdownSignal;
    sigemptyset(&action.sa_mask);
    // Holds back the other two signals while the handler runs on a thread.
    for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
    // Restarts interrupted reads and writes, but not poll, which still returns EINTR.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previousPipe);
}

ShutdownSignals::~ShutdownSignals() {
    if (pipeEnds[0] < 0) return;
    // Handlers go first, so that none can write to a closed pipe.
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous[i], nullptr);
    sigaction(SIGPIPE, &previousPipe, nullptr);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

int ShutdownSignals::Fd() const {
    return pipeEnds[0];
}

int ShutdownSignals::Received() const {
    return received;
}

}  // namespace tobrin
