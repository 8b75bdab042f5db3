#pragma once

// The few things the bridge asks of the Gadu-Gadu library, as a small interface of ours:
// the real one (libgadu_library.cpp) talks to libgadu, tests use a fake.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tobrin::messenger {

/// Statuses the login sends, with the library's values.
enum GaduStatus : int {
    kStatusDefault = 0,  // left to the library
    kStatusNotAvail = 1,
    kStatusAvail = 2,
    kStatusBusy = 3,
    kStatusAvailDescr = 4,
    kStatusBusyDescr = 5,
    kStatusNotAvailDescr = 21,
};

/// An IPv4 address and port to log in to instead of the library's own server lookup.
struct ServerAddress {
    std::uint32_t ipv4 = 0;  // host byte order
    std::uint16_t port = 0;
    bool operator==(const ServerAddress&) const = default;
};

/// The login record: every field that is not set here stays at the library's default.
struct LoginRecord {
    std::int32_t uin = 0;
    std::string password;
    int status = kStatusDefault;
    std::optional<std::string> description;  // code page 1250; unset: none sent
    std::optional<ServerAddress> server;     // unset: the library looks the server up
};

/// One thing the library reported from the session's socket.
struct GaduEvent {
    enum class Type { Message, Ack, Other };
    Type type = Type::Other;
    std::uint32_t sender = 0;  // Message only
    std::string text;          // Message only, code page 1250
};

/// Where the session waits: its current socket and what the library wants of it.
struct SocketWait {
    int fd = -1;
    bool read = false;
    bool write = false;
    bool held = false;  // an event already taken from the socket waits: tick without waiting
};

/// One open (or opening) session. Destroying it releases the library's session record.
class GaduSession {
public:
    enum class LoginStep { Pending, Connected, Failed };

    virtual ~GaduSession() = default;

    /// Waits at most waitMs for the socket, then takes one step of the login.
    virtual LoginStep AdvanceLogin(int waitMs) = 0;
    /// The socket as it is now; the library may change it between calls.
    virtual SocketWait Wait() const = 0;
    /// A readiness test that never waits.
    virtual bool Ready() = 0;
    /// One step of the protocol on a ready socket; nothing when the connection has broken.
    virtual std::optional<GaduEvent> Watch() = 0;
    /// Announces an empty contact list.
    virtual void NotifyEmptyList() = 0;
    /// Sends text (code page 1250) to recipient; false when the library reports failure.
    virtual bool Send(std::uint32_t recipient, const std::string& text) = 0;
    virtual void Ping() = 0;
    virtual void Logoff() = 0;
};

class GaduLibrary {
public:
    virtual ~GaduLibrary() = default;
    /// Starts a login; null when it failed at once (ErrorNumber tells why).
    virtual std::unique_ptr<GaduSession> StartLogin(const LoginRecord& record) = 0;
    /// The system error number left by the last failed call.
    virtual int ErrorNumber() const = 0;
};

}  // namespace tobrin::messenger
