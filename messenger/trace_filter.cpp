/*
 * Decides line by line what the trace may show, matching remembered secrets as exact substrings;
 * login secrets and message texts are kept apart so that many messages can't push out a password.
 */
#include "trace_filter.h"

namespace tobrin::messenger {

void TraceFilter::AddSecret(std::string_view text, bool login) {
    // An empty text is found in every line, so keeping one would block the whole trace.
    if (text.empty()) return;
    std::deque<std::string>& list = login ? login_ : messages_;
    list.emplace_back(text);
    // The 65th message text drops the oldest.
    if (!login && list.size() > kKept) list.pop_front();
}

void TraceFilter::ForgetSecrets() {
    login_.clear();
    messages_.clear();
}

bool TraceFilter::Passes(int level, std::string_view line) const {
    // Tests a bit, not equality: level 6 (4 + 2) is refused as well.
    if (level & kDumpLevel) return false;
    // The library names the hash and the password in lines of its own.
    for (std::string_view word : {"hash", "password"}) {
        if (line.find(word) != std::string_view::npos) return false;
    }
    for (const auto* list : {&login_, &messages_}) {
        for (const std::string& secret : *list) {
            if (line.find(secret) != std::string_view::npos) return false;
        }
    }
    return true;
}

}  // namespace tobrin::messenger
