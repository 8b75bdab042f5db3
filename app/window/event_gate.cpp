/*
 * Keeps ticks and a close out of a running event by counting nested runs in depth_. While the
 * count is above zero, Tick and Close only store their work. The Run that brings the count back to
 * zero hands over to RunHeld, which calls Run for each held tick and then the close.
 */
#include "event_gate.h"

#include <algorithm>
#include <exception>

namespace tobrin::window {

void EventGate::Run(const std::function<void()>& event) {
    ++depth_;
    std::exception_ptr error;
    try {
        event();
    } catch (...) {
        // The error is kept so that the count drops and the held work runs before it travels on.
        error = std::current_exception();
    }
    --depth_;
    if (depth_ == 0) RunHeld();
    if (error) std::rethrow_exception(error);
}

void EventGate::Tick(Timer timer, std::function<void()> handler) {
    if (!Busy()) {
        Run(handler);
        return;
    }
    const bool held =
        std::any_of(heldTicks_.begin(), heldTicks_.end(), [timer](const HeldTick& h) { return h.timer == timer; });
    if (!held) heldTicks_.push_back({timer, std::move(handler)});
}

void EventGate::Close(std::function<void()> close) {
    if (Busy()) {
        heldClose_ = std::move(close);
        return;
    }
    close();
}

void EventGate::RunHeld() {
    while (!heldTicks_.empty()) {
        // The tick leaves the queue before it runs, because its own Run empties the rest of the
        // queue through RunHeld.
        HeldTick next = std::move(heldTicks_.front());
        heldTicks_.erase(heldTicks_.begin());
        Run(next.handler);  // ticks held while it runs join the queue
    }
    if (heldClose_) {
        std::function<void()> close = std::move(heldClose_);
        // Cleared before the call, so that the RunHeld calls further out do not close a second
        // time.
        heldClose_ = nullptr;
        close();
    }
}

}  // namespace tobrin::window
