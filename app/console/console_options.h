#pragma once

// The command line of tobrin-console.

#include <cstdint>
#include <optional>
#include <string>

#include "presentation/settings.h"

namespace tobrin::console {

struct Options {
    std::string directory;  // -C DIR; empty: the current directory
    Settings settings;      // the window's defaults, changed by the options
    std::optional<std::uint32_t> seed;
    bool noPauses = false;
    bool agentTrace = false;
    bool explain = false;
    bool speak = false;                   // --speak: the bot's lines are spoken aloud
    std::string soundDevice = "default";  // --sound-device NAME: the ALSA device to speak on
    std::string speechWav;                // --speech-wav DIR: spoken lines go to DIR/0001.wav, ...
    bool help = false;
    // The Gadu-Gadu autoresponder (--gg NUMBER); the password never comes from here.
    std::string ggNumber;  // empty: no messenger
    int ggStatus = 0;      // item of the status list, -1 for none
    std::string ggDescription;  // UTF-8
    bool ggTrace = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

/// Reads the command line (argv[0] is skipped).
ParseResult ParseOptions(int argc, const char* const* argv);

/// Returns the --help text, UTF-8.
std::string HelpText();

}  // namespace tobrin::console
