#pragma once

// SHA-1, for the test server's check of the login hash.

#include <array>
#include <cstdint>
#include <string_view>

namespace tobrin::test {

std::array<std::uint8_t, 20> Sha1(std::string_view data);

}  // namespace tobrin::test
