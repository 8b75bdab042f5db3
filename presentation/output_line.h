#pragma once

// The one way a line reaches the user: written to the transcript, spoken and acted out by
// the character, and sent to the messenger correspondent when it is a reply.

#include <string_view>

#include "presentation/output_devices.h"

namespace tobrin {

/// Outputs line ("speaker: text", or "" as a separator). reply true: a line the bot says
/// (spoken and sent); false: only shown and gestured (the user's echo, a noted thought).
void OutputLine(std::string_view line, bool reply, const OutputDevices& out);

}  // namespace tobrin
