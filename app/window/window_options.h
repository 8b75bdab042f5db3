#pragma once

// The desktop program's own command line: --help and --version, read before any display
// is opened. Options with one dash are Qt's (-platform, -style, ...) and pass through.

#include <string>
#include <vector>

namespace tobrin::window {

struct WindowOptions {
    bool help = false;
    bool version = false;
    std::string error;  // UTF-8; "" when the line is fine
};

WindowOptions ParseWindowOptions(const std::vector<std::string>& arguments);

std::string WindowHelpText();
std::string WindowVersionText();

}  // namespace tobrin::window
