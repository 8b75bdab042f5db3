#pragma once

// The engine's pauses in the window: a local event loop that takes no user input, so the
// window goes on painting and other timers (the character's animation) go on running.

#include "presentation/output_devices.h"

namespace tobrin::window {

class EventLoopPauser : public Pauser {
public:
    void Pause(int milliseconds) override;
};

}  // namespace tobrin::window
