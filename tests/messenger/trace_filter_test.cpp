// The library's trace shows no packet dump and no secret.

#include "messenger/trace_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace tobrin::messenger {
namespace {

TEST(TraceFilterTest, DropsDumpsAndEveryLineWithASecret) {
    TraceFilter filter;
    filter.AddSecret("tajne haslo", true);
    filter.AddSecret("mój opis", true);
    filter.AddSecret("", false);  // an empty message hides nothing
    filter.AddSecret("wiadomosc od kogos", false);
    struct Case {
        int level;
        std::string line;
        bool passes;
    };
    // "anything at all" holds no secret, so its level alone drops it, even with another bit set
    // beside the 4. The "sending hash" line holds none of the added secrets either and is refused
    // for its wording, since level 16 by itself lets a line through, as the last check shows.
    const Case cases[] = {
        {1, "// gg_login(0x1234, \"127.0.0.1\")\n", true},
        {4, "00 01 02 03 04 05\n", false},
        {4 | 128, "anything at all\n", false},
        {16, "// password tajne haslo\n", false},
        {16, "// something with tajne haslo inside\n", false},
        {16, "// status mój opis\n", false},
        {8, "** gg_send_message(wiadomosc od kogos)\n", false},
        {16, "// gg_login() sending hash\n", false},
        {64, "// gg_watch_fd() connection broken\n", true},
    };
    for (const Case& c : cases) EXPECT_EQ(filter.Passes(c.level, c.line), c.passes) << c.line;

    // This clears the login secrets too, so a line refused above now passes.
    filter.ForgetSecrets();
    EXPECT_TRUE(filter.Passes(16, "// something with tajne haslo inside\n"));
}

TEST(TraceFilterTest, KeepsOnlyTheLatestMessagesButEveryLoginSecret) {
    TraceFilter filter;
    filter.AddSecret("haslo", true);
    // This adds kKept + 1 messages, so only number 0 falls out. The ";" keeps "wiadomosc1;" from
    // matching inside "wiadomosc10;".
    for (std::size_t i = 0; i <= TraceFilter::kKept; ++i) filter.AddSecret("wiadomosc" + std::to_string(i) + ";");
    EXPECT_TRUE(filter.Passes(16, "line wiadomosc0;"));
    EXPECT_FALSE(filter.Passes(16, "line wiadomosc1;"));
    EXPECT_FALSE(filter.Passes(16, "line wiadomosc" + std::to_string(TraceFilter::kKept) + ";"));
    EXPECT_FALSE(filter.Passes(16, "line haslo"));
}

}  // namespace
}  // namespace tobrin::messenger
