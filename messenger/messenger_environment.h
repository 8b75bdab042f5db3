#pragma once

// What the environment asks of the messenger: another server to log in to (for trying the
// bot out and for tests) and the library's trace on standard error.

#include <optional>
#include <string_view>

#include "messenger/gadu_library.h"

namespace tobrin::messenger {

/// Reads "HOST:PORT", HOST an IPv4 address in dotted form and PORT from 1 to 65535; throws
/// TobrinError naming the value otherwise.
ServerAddress ParseServerAddress(std::string_view text);

/// The server of TOBRIN_GG_SERVER; none when it is unset or empty (the library looks the
/// server up). Throws TobrinError when the value is no address.
std::optional<ServerAddress> ServerFromEnvironment();

/// Whether TOBRIN_GG_TRACE asks for the library's trace ("1").
bool TraceFromEnvironment();

}  // namespace tobrin::messenger
