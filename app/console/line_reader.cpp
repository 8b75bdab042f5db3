/*
 * Bytes read from the descriptor collect in one buffer, and lines are cut from it by moving an
 * offset. Next hands out buffered lines first, so it polls or reads only when no whole line is
 * left, even if the deadline has passed. End of input is remembered, which lets an unfinished last
 * line go out before End.
 */
#include "line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tobrin::console {

bool LineReader::TakeLine(std::string& line) {
    // Starting at scanned_ saves searching a long unfinished line again after each read.
    const std::size_t newline = buffer_.find('\n', std::max(start_, scanned_));
    if (newline == std::string::npos) {
        scanned_ = buffer_.size();
        return false;
    }
    line.assign(buffer_, start_, newline - start_);
    start_ = newline + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

LineReader::Result LineReader::Next(std::string& line, const std::chrono::steady_clock::time_point* deadline) {
    for (;;) {
        if (TakeLine(line)) return Result::Line;
        if (ended_) {
            if (start_ >= buffer_.size()) return Result::End;
            line.assign(buffer_, start_, std::string::npos);
            start_ = buffer_.size();
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return Result::Line;
        }
        // Drop the lines already taken before reading more.
        buffer_.erase(0, start_);
        // With "ab\ncd" and "ab" taken, start_ is 3 and scanned_ is 5. After the erase scanned_
        // must be 2, the length of "cd".
        scanned_ -= std::min(scanned_, start_);
        start_ = 0;
        if (deadline || wakeFd_ >= 0) {
            int timeout = -1;
            if (deadline) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline -
                                                                                        std::chrono::steady_clock::now());
                if (left.count() <= 0) return Result::Timeout;
                // The cap keeps a far deadline within poll's int.
                timeout = static_cast<int>(std::min<long long>(left.count(), 1 << 30));
            }
            // Without a wake descriptor poll gets one entry, so the second keeps revents 0 and
            // Woken cannot come back.
            pollfd watch[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
            const int ready = poll(watch, wakeFd_ >= 0 ? 2 : 1, timeout);
            if (ready == 0) return Result::Timeout;
            if (ready < 0 && errno == EINTR) continue;
            if (ready > 0 && (watch[1].revents & POLLIN)) return Result::Woken;
        }
        char chunk[65536];
        const ssize_t got = read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ended_ = true;
            continue;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace tobrin::console
