/*
 * Wires the bridge to the library. The server address is read first, so a malformed one throws
 * before a library exists, and the bridge is destroyed before the library it refers to.
 */
#include "libgadu_messenger.h"

#include "messenger/libgadu_library.h"
#include "messenger/messenger_environment.h"

namespace tobrin::messenger {

LibgaduMessenger::LibgaduMessenger(MessengerWindow& window, RandomSource& random, std::ostream& progress,
                                   std::ostream* trace) {
    BridgeOptions options;
    options.server = ServerFromEnvironment();
    library_ = MakeLibgadu(trace);
    bridge_ = std::make_unique<MessengerBridge>(*library_, window, random, progress, options);
}

}  // namespace tobrin::messenger
