#pragma once

// The library's debug trace, made safe to show: packet dumps go (they hold the login hash,
// the description and every message), and so does every line that holds a secret.

#include <deque>
#include <string>
#include <string_view>

namespace tobrin::messenger {

class TraceFilter {
public:
    static constexpr int kDumpLevel = 4;      // the library's packet dumps
    static constexpr std::size_t kKept = 64;  // message texts remembered as secrets

    /// Adds text (the password, the description, a message) to what the trace never shows;
    /// empty texts are ignored. Only the latest kKept texts besides the login's are kept.
    void AddSecret(std::string_view text, bool login = false);
    /// Forgets the secrets of the previous login.
    void ForgetSecrets();

    /// Whether a line the library traced at level may be written.
    bool Passes(int level, std::string_view line) const;

private:
    std::deque<std::string> login_;
    std::deque<std::string> messages_;
};

}  // namespace tobrin::messenger
