/*
 * Checks that a living ShutdownSignals object turns an ending signal into a readable descriptor
 * and a remembered number. The tests raise real signals in their own process, so an unhandled one
 * would end the test program. Dispositions belong to the whole process, so they must be back in
 * place once the object is gone.
 */
#include "app/console/shutdown_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <csignal>

namespace tobrin {
namespace {

bool Readable(int fd) {
    pollfd watch{fd, POLLIN, 0};
    // The timeout of 0 makes this a probe that never waits.
    return poll(&watch, 1, 0) == 1 && (watch.revents & POLLIN);
}

TEST(ShutdownSignals, EachSignalWakesTheDescriptorAndNamesItself) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const ShutdownSignals signals;
        ASSERT_GE(signals.Fd(), 0);
        EXPECT_FALSE(Readable(signals.Fd()));
        EXPECT_EQ(signals.Received(), 0);
        std::raise(signal);
        // raise returns only after the handler has run, so no waiting is needed.
        EXPECT_TRUE(Readable(signals.Fd())) << signal;
        EXPECT_EQ(signals.Received(), signal);
        // A later one is absorbed: the first still decides the status.
        std::raise(SIGTERM);
        std::raise(SIGINT);
        EXPECT_EQ(signals.Received(), signal);
        EXPECT_EQ(ShutdownSignals::ExitStatus(signal), 128 + signal);
    }
}

TEST(ShutdownSignals, BrokenPipeIsIgnoredWhileItLivesAndTheOldDispositionsComeBack) {
    struct sigaction before {};
    // A null new action only reads the current one.
    sigaction(SIGPIPE, nullptr, &before);
    {
        const ShutdownSignals signals;
        std::raise(SIGPIPE);  // would end the test program with the default disposition
        EXPECT_EQ(signals.Received(), 0);
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_DFL);
    }
    struct sigaction after {};
    sigaction(SIGPIPE, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace tobrin
