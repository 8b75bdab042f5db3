/*
 * Converts engine text from code page 1250 to UTF-8 and flushes it to the terminal's streams line
 * by line, and carries out the engine's pauses.
 */
#include "console_host.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <thread>

#include "text/codepage.h"

namespace tobrin::console {

void StdoutTranscript::Append(const std::string& line) {
    lines_.Add(line);
    const std::string text = Cp1250ToUtf8(line);
    errno = 0;
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout << '\n' << std::flush;
    // The first reason is kept, since a failed stream stays failed on later lines. errno was
    // cleared above against stale values; EIO stands in when none was set.
    if (!std::cout && writeFailure_.empty()) writeFailure_ = std::strerror(errno ? errno : EIO);
}

void SleepingPauser::Pause(int milliseconds) {
    if (!noPauses_ && milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void StderrMessageBox::ShowMessage(const std::string& text) {
    WriteToStderr("MessageBox " + text);
}

void WriteToStderr(const std::string& cp1250Text) {
    const std::string text = Cp1250ToUtf8(cp1250Text);
    std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cerr << '\n' << std::flush;
}

}  // namespace tobrin::console
