#pragma once

// The signals that end a run the way the end of input does (SIGINT, SIGTERM, SIGHUP), turned
// into a file descriptor that any event loop can watch: poll() it, or hand it to a socket
// notifier. SIGPIPE is ignored while an instance lives, so that a closed output shows as a
// failed write instead of killing the program before it saves.

namespace tobrin {

class ShutdownSignals {
public:
    /// Installs the handlers; at most one instance may live at a time.
    ShutdownSignals();
    /// Puts back the dispositions found at construction.
    ~ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

    /// Readable (and staying so) once one of the signals has arrived; -1 when the handlers
    /// could not be installed.
    int Fd() const;
    /// Returns the first of the signals that arrived, or 0. Later ones are absorbed, so that
    /// a second Ctrl-C cannot cut the save short.
    int Received() const;
    /// Returns the exit status for a run ended by signal: 128 plus its number.
    static int ExitStatus(int signal) { return 128 + signal; }
};

}  // namespace tobrin
