#pragma once

// A Gadu-Gadu server of our own on 127.0.0.1, for tests and for trying the bot out: it
// speaks the part of the protocol libgadu uses by default (welcome with seed, login with
// the password hash, login accepted or refused, empty contact list, received messages and
// the acks of sent ones, ping and pong, logoff), one client at a time, on a thread of its
// own. It stops when destroyed. Texts are UTF-8, as on the wire.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tobrin::test {

class GgTestServer {
public:
    enum class Mode {
        Accept,  // logins with the right number and password succeed
        Refuse,  // every login is refused
        Silent,  // accepts the connection and says nothing
    };
    struct Options {
        std::uint32_t uin = 1234;
        std::string password = "tajne haslo";
        Mode mode = Mode::Accept;
        std::uint32_t seed = 0x5eed1234;
    };
    struct Login {
        std::uint32_t uin = 0;
        bool hashMatches = false;
        std::uint32_t status = 0;
        std::string description;
    };
    struct Sent {
        std::uint32_t recipient = 0;
        std::string text;
    };
    /// What the server has seen, as a test reads it.
    struct Seen {
        int connections = 0;
        std::vector<Login> logins;
        bool emptyListNotified = false;
        std::vector<Sent> sent;
        int pings = 0;
        int acks = 0;           // acknowledgements of delivered messages
        int statusChanges = 0;  // the logoff's "not available"
        bool clientClosed = false;
        std::vector<std::uint32_t> otherPackets;
    };

    explicit GgTestServer(Options options);
    GgTestServer() : GgTestServer(Options{}) {}
    ~GgTestServer();
    GgTestServer(const GgTestServer&) = delete;
    GgTestServer& operator=(const GgTestServer&) = delete;

    std::uint16_t Port() const { return port_; }
    /// "127.0.0.1:PORT", the value of TOBRIN_GG_SERVER.
    std::string Address() const;

    /// A message from sender (UTF-8 text) to the logged-in client.
    void Deliver(std::uint32_t sender, const std::string& text);
    /// A packet type the library does not know.
    void SendUnknownPacket();
    /// Closes the client's connection.
    void CloseClient();

    Seen Snapshot();
    /// Waits until done(seen) holds or limit has passed; returns whether it held.
    bool WaitFor(const std::function<bool(const Seen&)>& done, std::chrono::milliseconds limit);

private:
    void Run();
    void Accept();
    void Read();
    void Handle(std::uint32_t type, const std::string& body);
    void Queue(std::uint32_t type, const std::string& body);  // under mutex_
    void Flush();
    void Wake();
    void DropClient();

    Options options_;
    int listener_ = -1;
    int client_ = -1;
    int wake_[2] = {-1, -1};
    std::uint16_t port_ = 0;
    std::string in_;
    std::string out_;  // guarded by mutex_
    bool closeRequested_ = false;
    bool stop_ = false;
    std::uint32_t nextSeq_ = 1;
    std::mutex mutex_;
    std::condition_variable changed_;
    Seen seen_;
    std::thread thread_;
};

}  // namespace tobrin::test
