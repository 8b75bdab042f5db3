// The server and trace the environment asks for.

#include "messenger/messenger_environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "text/tobrin_error.h"

namespace tobrin::messenger {
namespace {

TEST(ServerAddressTest, ReadsHostAndPortAndRefusesAnythingElse) {
    EXPECT_EQ(ParseServerAddress("127.0.0.1:8074"), (ServerAddress{0x7f000001, 8074}));
    EXPECT_EQ(ParseServerAddress("10.1.2.3:1"), (ServerAddress{0x0a010203, 1}));
    EXPECT_EQ(ParseServerAddress("0.0.0.0:65535"), (ServerAddress{0, 65535}));
    // Ports 1 and 65535 pass above, so 0 and 65536 here are the first values outside the range.
    // Host names, IPv6 and hosts of three octets are refused as well.
    for (const char* bad : {"", "127.0.0.1", "127.0.0.1:", ":8074", "localhost:8074", "127.0.0.1:0", "127.0.0.1:65536",
                            "127.0.0.1:80x", "127.0.0.1:-1", "1.2.3:80", "[::1]:80"}) {
        EXPECT_THROW(ParseServerAddress(bad), TobrinError) << bad;
    }
}

TEST(ServerAddressTest, ComesFromTheEnvironment) {
    unsetenv("TOBRIN_GG_SERVER");
    EXPECT_EQ(ServerFromEnvironment(), std::nullopt);
    // An empty value counts as unset. The last argument, 1, makes setenv replace a value that is
    // already there.
    setenv("TOBRIN_GG_SERVER", "", 1);
    EXPECT_EQ(ServerFromEnvironment(), std::nullopt);
    setenv("TOBRIN_GG_SERVER", "127.0.0.1:9", 1);
    EXPECT_EQ(ServerFromEnvironment(), (ServerAddress{0x7f000001, 9}));
    // A value that is set but malformed has to throw, not pass for an absent one.
    setenv("TOBRIN_GG_SERVER", "gg.example:9", 1);
    EXPECT_THROW(ServerFromEnvironment(), TobrinError);
    unsetenv("TOBRIN_GG_SERVER");
}

TEST(TraceWantedTest, OnlyOneSwitchesItOn) {
    const struct {
        const char* value;
        bool wanted;
    } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"", false}, {"yes", false}};
    for (const auto& c : cases) {
        if (c.value) {
            setenv("TOBRIN_GG_TRACE", c.value, 1);
        } else {
            unsetenv("TOBRIN_GG_TRACE");
        }
        EXPECT_EQ(TraceFromEnvironment(), c.wanted) << (c.value ? c.value : "unset");
    }
    // The environment belongs to the whole process, so later tests must not find the variable set.
    unsetenv("TOBRIN_GG_TRACE");
}

}  // namespace
}  // namespace tobrin::messenger
