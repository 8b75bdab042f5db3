// tobrin-gg-test-server: the tests' Gadu-Gadu server, for trying the bot out on one machine.
// It accepts number --uin (default 1234) with the password of TOBRIN_GG_PASSWORD, prints
// the address to give the bot, delivers every input line "NUMBER: text" as a message from
// NUMBER, and prints every message the bot sends. It ends at the end of its input.

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "support/gg_test_server.h"

int main(int argc, char** argv) {
    tobrin::test::GgTestServer::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--uin") options.uin = static_cast<std::uint32_t>(std::stoul(argv[i + 1]));
    }
    const char* password = std::getenv("TOBRIN_GG_PASSWORD");
    if (password == nullptr) {
        std::cerr << "tobrin-gg-test-server: set TOBRIN_GG_PASSWORD to the password the bot will use\n";
        return 1;
    }
    options.password = password;
    tobrin::test::GgTestServer server(options);
    std::cout << "TOBRIN_GG_SERVER=" << server.Address() << "  (number " << options.uin << ")\n" << std::flush;

    std::size_t printed = 0;
    std::string pending;
    for (;;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 100) > 0) {
            char bytes[1024];
            const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
            if (got <= 0) break;
            pending.append(bytes, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                const std::string line = pending.substr(0, end);
                const std::size_t colon = line.find(": ");
                if (colon == std::string::npos) {
                    std::cerr << "expected \"NUMBER: text\"\n";
                    continue;
                }
                server.Deliver(static_cast<std::uint32_t>(std::stoul(line.substr(0, colon))), line.substr(colon + 2));
            }
        }
        const auto seen = server.Snapshot();
        for (; printed < seen.sent.size(); ++printed) {
            std::cout << "-> " << seen.sent[printed].recipient << ": " << seen.sent[printed].text << '\n' << std::flush;
        }
    }
    return 0;
}
