#pragma once

// The Gadu-Gadu bridge: the connect button's steps, the pump that hands received messages
// to the engine, and the keep-alive. Its host drives it: the button's click, the pump
// timer's tick and the keep-alive timer's tick. It is also the session the reply output
// sends through.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "messenger/gadu_library.h"
#include "messenger/messenger_window.h"
#include "presentation/output_devices.h"
#include "text/random_source.h"

namespace tobrin::messenger {

/// The status a login sends for the item of the status list (-1: none) and whether a
/// description is present.
int LoginStatus(int statusIndex, bool described);

/// Builds the login record from the window's settings; throws TobrinError when the number
/// is not one.
LoginRecord BuildLoginRecord(const MessengerWindow& window, const std::optional<ServerAddress>& server);

struct BridgeOptions {
    std::optional<ServerAddress> server;             // log in there instead of the lookup
    std::chrono::milliseconds loginDeadline{15000};  // a login still waiting then has failed
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

class MessengerBridge : public MessengerSession {
public:
    static constexpr int kLoginWaitMs = 50;  // one wait of a login between the host's events

    MessengerBridge(GaduLibrary& library, MessengerWindow& window, RandomSource& random, std::ostream& progress,
                    BridgeOptions options = {});

    /// The connect button: logs in when there is no session, logs off otherwise.
    void ButtonClick();
    /// The pump timer's tick: takes at most one event from the session.
    void PumpTick();
    /// The keep-alive timer's tick.
    void PingTick();

    bool LoggingIn() const { return loggingIn_; }
    /// The session's socket now (fd -1 without a session), for a host that waits on it.
    SocketWait Wait() const;

    bool IsOpen() const override { return session_ != nullptr; }
    std::uint32_t PeerNumber() const override { return peer_; }
    bool Send(const std::string& text) override;

private:
    void Connect();
    void Disconnect();
    void ConnectionBroken();
    /// The steps of a logoff, on a session already taken out of the bridge.
    void EndSession(std::unique_ptr<GaduSession> session);
    /// Runs a login to its end while the host goes on with its events.
    std::unique_ptr<GaduSession> Login(const LoginRecord& record, int& error);
    void ShowDisconnected();
    void Progress(const std::string& line);
    /// Writes line followed by the system's text for error and a line feed.
    void Progress(const std::string& line, int error);

    GaduLibrary& library_;
    MessengerWindow& window_;
    RandomSource& random_;
    std::ostream& progress_;
    BridgeOptions options_;
    std::unique_ptr<GaduSession> session_;
    std::uint32_t peer_ = 0;
    bool loggingIn_ = false;
};

}  // namespace tobrin::messenger
