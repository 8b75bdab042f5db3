#pragma once

// A program run by a test with pipes on its standard input and output, so that the test can
// wait for its output instead of sleeping, send it signals and collect its exit status.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tobrin::test {

class ChildProcess {
public:
    /// Starts argv[0] with argv; standard error goes to errorFile (truncated).
    ChildProcess(const std::vector<std::string>& argv, const std::string& errorFile) {
        // A write to a child that has already ended must fail, not end the test program.
        signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            if (err >= 0) dup2(err, STDERR_FILENO);
            signal(SIGPIPE, SIG_DFL);  // the child starts as any program does
            std::vector<char*> args;
            for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ~ChildProcess() {
        CloseInput();
        CloseOutput();
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0 && input_ >= 0; }
    pid_t Pid() const { return pid_; }

    /// Writes bytes to the child's standard input; returns false when the pipe is closed.
    bool Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t put = write(input_, bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
        return true;
    }
    void CloseInput() {
        if (input_ >= 0) close(input_);
        input_ = -1;
    }
    /// Closes the reading end of the child's standard output: its next write fails.
    void CloseOutput() {
        if (output_ >= 0) close(output_);
        output_ = -1;
    }

    /// Returns the next line of standard output without its break, waiting for it; false at
    /// the end of the output.
    bool ReadLine(std::string& line) {
        for (;;) {
            const auto newline = pending_.find('\n');
            if (newline != std::string::npos) {
                line = pending_.substr(0, newline);
                pending_.erase(0, newline + 1);
                return true;
            }
            if (!ReadMore()) return false;
        }
    }
    /// Returns all remaining standard output, up to its end.
    std::string ReadRest() {
        while (ReadMore()) {
        }
        return std::exchange(pending_, std::string());
    }

    void Signal(int signal) const { kill(pid_, signal); }

    /// Waits for the child to end; returns the raw status of waitpid.
    int Wait() {
        if (status_ >= 0) return status_;
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = status;
        return status_;
    }

private:
    bool ReadMore() {
        if (output_ < 0) return false;
        char chunk[4096];
        for (;;) {
            const ssize_t got = read(output_, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            pending_.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int status_ = -1;
    std::string pending_;
};

}  // namespace tobrin::test
