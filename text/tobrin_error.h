#pragma once

#include <stdexcept>
#include <string>

namespace tobrin {

/// The one error type of the program: a file that cannot be read or written, a list
/// index out of range, a text that is not a number, a malformed knowledge entry.
/// Front ends catch it at the boundary of each event and go on with the next one.
class TobrinError : public std::runtime_error {
public:
    explicit TobrinError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tobrin
