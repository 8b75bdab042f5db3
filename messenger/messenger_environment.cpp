/*
 * Turns environment variables into messenger settings. An unset or empty server variable means no
 * choice, while a malformed one throws instead of falling back to the lookup.
 */
#include "messenger_environment.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstdlib>
#include <string>

#include "text/tobrin_error.h"

namespace tobrin::messenger {

ServerAddress ParseServerAddress(std::string_view text) {
    const auto fail = [&] {
        return TobrinError("TOBRIN_GG_SERVER: \"" + std::string(text) +
                           "\" to nie adres serwera (HOST:PORT, HOST to adres IPv4, PORT od 1 do 65535)");
    };
    // Splits at the last colon, so a host part that itself holds a colon reaches inet_pton whole
    // and is refused there.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) throw fail();
    const std::string host(text.substr(0, colon));
    const std::string_view portText = text.substr(colon + 1);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) != 1) throw fail();
    unsigned port = 0;
    const char* end = portText.data() + portText.size();
    const auto [stop, error] = std::from_chars(portText.data(), end, port);
    // The whole port text must be digits: "80x" stops early and is refused, as is "+80". 65536
    // fits an unsigned but not a port, so the range is tested before the cast.
    if (portText.empty() || error != std::errc() || stop != end || port == 0 || port > 65535) throw fail();
    // inet_pton leaves the address in network byte order; the record holds it in the host's.
    return ServerAddress{ntohl(address.s_addr), static_cast<std::uint16_t>(port)};
}

std::optional<ServerAddress> ServerFromEnvironment() {
    const char* value = std::getenv("TOBRIN_GG_SERVER");
    if (value == nullptr || *value == '\0') return std::nullopt;
    return ParseServerAddress(value);
}

bool TraceFromEnvironment() {
    const char* value = std::getenv("TOBRIN_GG_TRACE");
    return value != nullptr && std::string_view(value) == "1";
}

}  // namespace tobrin::messenger
