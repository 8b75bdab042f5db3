#pragma once

// The bridge over libgadu as a front end runs it: logging in to the server of
// TOBRIN_GG_SERVER when that is set, with the library's trace where the front end says.

#include <memory>
#include <ostream>

#include "messenger/gadu_library.h"
#include "messenger/messenger_bridge.h"
#include "messenger/messenger_window.h"

namespace tobrin::messenger {

class LibgaduMessenger {
public:
    /// progress: the bridge's progress lines; trace: the filtered library trace (null:
    /// none). Throws TobrinError when TOBRIN_GG_SERVER holds no address.
    LibgaduMessenger(MessengerWindow& window, RandomSource& random, std::ostream& progress, std::ostream* trace);

    MessengerBridge& Bridge() { return *bridge_; }

private:
    std::unique_ptr<GaduLibrary> library_;
    std::unique_ptr<MessengerBridge> bridge_;
};

}  // namespace tobrin::messenger
