/*
 * Checks the order in which events, timer ticks and the close run when they arrive during one
 * another. Run executes an event at once; Tick and Close run their action at once only when
 * nothing is running, and otherwise hold it until the outermost event ends. Each action writes a
 * word to a log, and the tests compare that log.
 */
#include "app/window/event_gate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tobrin::window {
namespace {

using ::testing::ElementsAre;
using Timer = EventGate::Timer;

class EventGateTest : public ::testing::Test {
protected:
    std::function<void()> Log(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    EventGate gate;
    std::vector<std::string> log;
};

TEST_F(EventGateTest, TicksRunAtOnceWhenNothingRuns) {
    gate.Tick(Timer::Idle, Log("idle"));
    gate.Close(Log("close"));
    EXPECT_THAT(log, ElementsAre("idle", "close"));
    EXPECT_FALSE(gate.Busy());
}

TEST_F(EventGateTest, TicksDuringAnEventRunAfterItInOrderThenTheClose) {
    gate.Run([&] {
        log.push_back("turn begins");
        // The close is asked for first and still runs last, after both held ticks.
        gate.Close(Log("close"));
        gate.Tick(Timer::MessengerPump, Log("pump"));
        gate.Tick(Timer::Idle, Log("idle"));
        EXPECT_TRUE(gate.Busy());
        log.push_back("turn ends");
    });
    EXPECT_THAT(log, ElementsAre("turn begins", "turn ends", "pump", "idle", "close"));
}

// The first tick of a timer keeps its place and its action; the second is dropped, so "idle again"
// never reaches the log.
TEST_F(EventGateTest, ATimerThatTicksTwiceWhileHeldRunsOnce) {
    gate.Run([&] {
        gate.Tick(Timer::Idle, Log("idle"));
        gate.Tick(Timer::MessengerPing, Log("ping"));
        gate.Tick(Timer::Idle, Log("idle again"));
    });
    EXPECT_THAT(log, ElementsAre("idle", "ping"));
}

TEST_F(EventGateTest, EventsInsideAnEventRunAtOnceButTheirTicksWaitForTheOutermost) {
    gate.Run([&] {
        gate.Run([&] {
            log.push_back("inner");
            gate.Tick(Timer::Idle, Log("idle"));
        });
        log.push_back("outer ends");
    });
    EXPECT_THAT(log, ElementsAre("inner", "outer ends", "idle"));
}

// The gate stays busy while it works off held ticks. The idle tick therefore waits for "answer
// ends" instead of cutting into the answer.
TEST_F(EventGateTest, AHeldTickThatStartsATurnHoldsTheTicksOfThatTurnToo) {
    gate.Run([&] {
        gate.Tick(Timer::MessengerPump, [&] {
            log.push_back("message answered");
            gate.Tick(Timer::Idle, Log("idle"));
            log.push_back("answer ends");
        });
    });
    EXPECT_THAT(log, ElementsAre("message answered", "answer ends", "idle"));
}

// The event's error is passed on only after the held ticks have run. The gate is free again
// afterwards, so the next tick runs at once.
TEST_F(EventGateTest, AnErrorOfTheEventComesAfterTheHeldTicks) {
    EXPECT_THROW(gate.Run([&] {
        gate.Tick(Timer::Idle, Log("idle"));
        throw std::runtime_error("broken");
    }),
                 std::runtime_error);
    EXPECT_THAT(log, ElementsAre("idle"));
    EXPECT_FALSE(gate.Busy());
    gate.Tick(Timer::Idle, Log("next"));
    EXPECT_THAT(log, ElementsAre("idle", "next"));
}

}  // namespace
}  // namespace tobrin::window
