#pragma once

// One event at a time: the window's own timer ticks and a close that fall due while an
// event (a turn, a prompt, the start-up) runs are held and run once it has ended, so that no
// second turn starts inside the first. Events themselves always run: one that arrives inside
// another (through a modal box) is the engine's to hold.

#include <functional>
#include <vector>

namespace tobrin::window {

class EventGate {
public:
    enum class Timer { Idle, MessengerPump, MessengerPing };

    /// Runs event now. When the outermost event ends, the held ticks run in the order they
    /// fell due, then a held close. An error of event is rethrown after that.
    void Run(const std::function<void()>& event);

    /// Runs a tick of timer now, or holds it while an event runs. A timer that ticks again
    /// while held is run once, as a timer's ticks do not pile up.
    void Tick(Timer timer, std::function<void()> handler);

    /// Runs close now, or once the running event has ended.
    void Close(std::function<void()> close);

    bool Busy() const { return depth_ > 0; }

private:
    void RunHeld();

    struct HeldTick {
        Timer timer;
        std::function<void()> handler;
    };
    int depth_ = 0;
    std::vector<HeldTick> heldTicks_;
    std::function<void()> heldClose_;
};

}  // namespace tobrin::window
