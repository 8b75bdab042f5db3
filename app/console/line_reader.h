#pragma once

// Lines from a file descriptor, with a time limit for each wait, so that the terminal front
// end can say its idle prompt while nobody types.

#include <chrono>
#include <string>

namespace tobrin::console {

class LineReader {
public:
    enum class Result { Line, End, Timeout, Woken };

    /// wakeFd, when given, ends every wait as soon as it is readable (Result::Woken).
    explicit LineReader(int fd, int wakeFd = -1) : fd_(fd), wakeFd_(wakeFd) {}

    /// Reads the next line (without its line break; a CR before the LF goes too). Waits
    /// until deadline when one is given; a final line without a break still counts.
    Result Next(std::string& line, const std::chrono::steady_clock::time_point* deadline);
    int Fd() const { return fd_; }

private:
    bool TakeLine(std::string& line);

    int fd_;
    int wakeFd_;
    std::string buffer_;
    std::size_t start_ = 0;    // where the next line begins in buffer_
    std::size_t scanned_ = 0;  // buffer_ holds no line break before this position
    bool ended_ = false;
};

}  // namespace tobrin::console
