/*
 * Speaks the server side of a Gadu-Gadu session on a loopback socket, from one thread that sleeps
 * in poll. Each round of that thread takes in a new connection, reads and answers what the client
 * sent, then flushes the replies. Deliver, SendUnknownPacket and CloseClient leave the socket
 * alone: they change shared state under the mutex and write a byte to a pipe that ends the poll.
 * What the client did gathers in one record, which a test copies or waits on. Packet bodies go
 * through the small protocol buffer helpers at the top.
 */
#include "gg_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <stdexcept>

#include "support/sha1.h"

namespace tobrin::test {

namespace {

// Packet types.
constexpr std::uint32_t kWelcome = 0x01;
constexpr std::uint32_t kPong = 0x07;
constexpr std::uint32_t kPing = 0x08;
constexpr std::uint32_t kDisconnectAck = 0x0d;
constexpr std::uint32_t kNewStatus80 = 0x38;
constexpr std::uint32_t kLoginFailed = 0x43;
constexpr std::uint32_t kNotifyEmpty = 0x79;
constexpr std::uint32_t kSendMsg110 = 0x7d;
constexpr std::uint32_t kRecvMsg110 = 0x7e;
constexpr std::uint32_t kLogin105 = 0x83;
constexpr std::uint32_t kAck110 = 0x86;
constexpr std::uint32_t kSendMsgAck110 = 0x87;
constexpr std::uint32_t kLogin110Ok = 0x9d;
constexpr std::uint32_t kUnknown = 0x4242;

std::string Le32(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

std::uint32_t ReadLe32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast to an unsigned byte keeps a byte of 0x80 or more from being sign-extended over the
    // higher bits. The caller makes sure that four bytes are there.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Protocol buffers, as much of them as these packets need.
std::string Varint(std::uint64_t value) {
    std::string bytes;
    // Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes ac 02. The
    // loop tests at its end so that 0 still gives one byte.
    do {
        std::uint8_t b = value & 0x7f;
        value >>= 7;
        if (value) b |= 0x80;
        bytes += static_cast<char>(b);
    } while (value);
    return bytes;
}
std::string VarintField(int field, std::uint64_t value) {
    return Varint(static_cast<std::uint64_t>(field) << 3) + Varint(value);
}
std::string BytesField(int field, const std::string& value) {
    // The key is the field number shifted by three, with the wire type in the low bits: field 5
    // with type 2 gives 0x2a.
    return Varint((static_cast<std::uint64_t>(field) << 3) | 2) + Varint(value.size()) + value;
}
std::string Fixed32Field(int field, std::uint32_t value) {
    return Varint((static_cast<std::uint64_t>(field) << 3) | 5) + Le32(value);
}
std::string Fixed64Field(int field, std::uint64_t value) {
    return Varint((static_cast<std::uint64_t>(field) << 3) | 1) + Le32(value & 0xffffffff) + Le32(value >> 32);
}
// A number as the protocol writes it in a message: magic byte, length, decimal digits.
std::string UinBytes(std::uint32_t uin) {
    const std::string digits = std::to_string(uin);
    // 1234 becomes 00 04 and the four digits. A 32-bit number has at most ten digits, so the
    // length fits one byte.
    return std::string(1, '\0') + static_cast<char>(digits.size()) + digits;
}
std::uint32_t UinFromBytes(const std::string& bytes) {
    // An absent field arrives here as an empty string and reads as number 0.
    if (bytes.size() < 2) return 0;
    return static_cast<std::uint32_t>(std::stoul(bytes.substr(2, static_cast<std::uint8_t>(bytes[1]))));
}

// One parsed value; the wire type decides which member is filled, and the other keeps its default.
struct Field {
    std::uint64_t number = 0;  // varint and fixed values
    std::string bytes;         // length-delimited values
};

// Field number -> last value seen; unknown wire types end the parse.
std::vector<std::pair<int, Field>> ParseFields(const std::string& body) {
    std::vector<std::pair<int, Field>> fields;
    std::size_t at = 0;
    const auto varint = [&](std::uint64_t& value) {
        value = 0;
        for (int shift = 0; at < body.size(); shift += 7) {
            const std::uint8_t b = static_cast<std::uint8_t>(body[at++]);
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        // The body ended inside a varint. The callers then stop and keep the fields parsed before
        // it.
        return false;
    };
    while (at < body.size()) {
        std::uint64_t key = 0;
        if (!varint(key)) break;
        Field field;
        switch (key & 7) {
            case 0:
                if (!varint(field.number)) return fields;
                break;
            case 1:
                if (at + 8 > body.size()) return fields;
                field.number = ReadLe32(body, at) | (static_cast<std::uint64_t>(ReadLe32(body, at + 4)) << 32);
                at += 8;
                break;
            case 2: {
                std::uint64_t length = 0;
                if (!varint(length) || at + length > body.size()) return fields;
                field.bytes = body.substr(at, length);
                at += length;
                break;
            }
            case 5:
                if (at + 4 > body.size()) return fields;
                field.number = ReadLe32(body, at);
                at += 4;
                break;
            default:
                return fields;
        }
        fields.emplace_back(static_cast<int>(key >> 3), field);
    }
    return fields;
}

Field Get(const std::vector<std::pair<int, Field>>& fields, int number) {
    for (const auto& [n, field] : fields) {
        if (n == number) return field;
    }
    // A missing field reads as 0 and an empty string, so Handle needs no check for optional ones.
    return {};
}

std::uint32_t Now() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

}  // namespace

GgTestServer::GgTestServer(Options options) : options_(std::move(options)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left at 0, so the kernel picks a free one and servers can run side by side;
    // getsockname writes the choice back into address.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe(wake_) != 0) {
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because Run uses the listener and the pipe at once.
    thread_ = std::thread([this] { Run(); });
}

GgTestServer::~GgTestServer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    Wake();
    // The thread uses the descriptors without a lock, so they are closed only after it has ended.
    thread_.join();
    DropClient();
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
}

std::string GgTestServer::Address() const {
    return "127.0.0.1:" + std::to_string(port_);
}

void GgTestServer::Deliver(std::uint32_t sender, const std::string& text) {
    std::lock_guard lock(mutex_);
    // The lock covers both the sequence number and the output. With no client connected the packet
    // is discarded, by Flush or by the next Accept, but its number is used up.
    Queue(kRecvMsg110, BytesField(1, UinBytes(sender)) + VarintField(2, 0) + VarintField(3, nextSeq_++) +
                           Fixed32Field(4, Now()) + BytesField(5, text));
    Wake();
}

void GgTestServer::SendUnknownPacket() {
    std::lock_guard lock(mutex_);
    Queue(kUnknown, "unknown");
    Wake();
}

void GgTestServer::CloseClient() {
    std::lock_guard lock(mutex_);
    closeRequested_ = true;
    Wake();
}

GgTestServer::Seen GgTestServer::Snapshot() {
    std::lock_guard lock(mutex_);
    return seen_;
}

bool GgTestServer::WaitFor(const std::function<bool(const Seen&)>& done, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // The condition is tested before the first wait, so one that already holds returns at once. It
    // runs with mutex_ held and must not call methods that take it, such as Snapshot.
    return changed_.wait_for(lock, limit, [&] { return done(seen_); });
}

void GgTestServer::Queue(std::uint32_t type, const std::string& body) {
    // The length in the header counts the body alone; an empty packet is 8 bytes. No lock is taken
    // here, since the callers hold mutex_ and it is not recursive.
    out_ += Le32(type) + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

void GgTestServer::Wake() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wake_[1], &byte, 1);
}

void GgTestServer::Run() {
    for (;;) {
        const int polled = client_;
        pollfd fds[3] = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}, {polled, POLLIN, 0}};
        // There is no timeout, so state changed from another thread goes unnoticed until Wake
        // writes to the pipe. Without a client the third entry is left out and its revents stay 0.
        poll(fds, polled >= 0 ? 3 : 2, -1);
        if (fds[0].revents & POLLIN) {
            char bytes[64];
            [[maybe_unused]] const ssize_t got = read(wake_[0], bytes, sizeof bytes);
        }
        {
            std::lock_guard lock(mutex_);
            // Leaves before Flush, so output still queued at destruction is not sent.
            if (stop_) return;
        }
        if (fds[1].revents & POLLIN) Accept();
        // Only the client that was polled: a new one accepted meanwhile may have sent nothing.
        if (client_ >= 0 && client_ == polled && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) Read();
        Flush();
    }
}

void GgTestServer::Accept() {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    // The old client is closed only after accept4 has returned, so the new descriptor cannot have
    // the same number. Run relies on that when it compares client_ with the polled one.
    DropClient();
    client_ = client;
    in_.clear();
    std::lock_guard lock(mutex_);
    // Replies meant for the previous client must not reach this one ahead of the welcome.
    out_.clear();
    ++seen_.connections;
    seen_.clientClosed = false;
    if (options_.mode != Mode::Silent) Queue(kWelcome, Le32(options_.seed));
    changed_.notify_all();
}

void GgTestServer::Read() {
    char bytes[4096];
    const ssize_t got = read(client_, bytes, sizeof bytes);
    // End of stream and a read error both count as the client closing. A close made by the server
    // itself does not set clientClosed.
    if (got <= 0) {
        DropClient();
        std::lock_guard lock(mutex_);
        seen_.clientClosed = true;
        changed_.notify_all();
        return;
    }
    in_.append(bytes, static_cast<std::size_t>(got));
    // TCP keeps no packet borders: one read may bring several packets or part of one. With a body
    // of 5 bytes nothing is handled until 13 are in; the rest waits in in_.
    while (in_.size() >= 8) {
        const std::uint32_t type = ReadLe32(in_, 0);
        const std::uint32_t length = ReadLe32(in_, 4);
        if (in_.size() < 8 + length) break;
        const std::string body = in_.substr(8, length);
        in_.erase(0, 8 + length);
        std::lock_guard lock(mutex_);
        Handle(type, body);
        changed_.notify_all();
    }
}

// Runs with mutex_ held by Read, so it may change seen_ and queue directly; Run flushes the
// replies in the same round.
void GgTestServer::Handle(std::uint32_t type, const std::string& body) {
    if (options_.mode == Mode::Silent) return;
    switch (type) {
        case kLogin105: {
            const auto fields = ParseFields(body);
            Login login;
            login.uin = UinFromBytes(Get(fields, 2).bytes);
            // The hash covers the password followed by the seed in little-endian order, the same
            // four bytes the welcome carried.
            const auto digest = Sha1(options_.password + Le32(options_.seed));
            login.hashMatches = Get(fields, 3).bytes == std::string(digest.begin(), digest.end());
            login.status = static_cast<std::uint32_t>(Get(fields, 8).number);
            login.description = Get(fields, 9).bytes;
            // Recorded before the decision, so a test also sees refused logins and whether their
            // hash was right.
            seen_.logins.push_back(login);
            if (options_.mode == Mode::Accept && login.hashMatches && login.uin == options_.uin) {
                Queue(kLogin110Ok, VarintField(1, 1) + BytesField(2, "dummyhash") + VarintField(3, login.uin) +
                                       Fixed32Field(4, Now()));
            } else {
                Queue(kLoginFailed, "");
            }
            break;
        }
        case kNotifyEmpty:
            seen_.emptyListNotified = true;
            break;
        case kSendMsg110: {
            const auto fields = ParseFields(body);
            seen_.sent.push_back(Sent{UinFromBytes(Get(fields, 1).bytes), Get(fields, 5).bytes});
            // Field 3 of the message goes back as field 2 of its ack.
            Queue(kSendMsgAck110, VarintField(1, 1) + VarintField(2, Get(fields, 3).number) + Fixed32Field(3, Now()) +
                                      Fixed64Field(4, 0) + Fixed64Field(5, 0) + VarintField(7, 0));
            break;
        }
        case kPing:
            ++seen_.pings;
            Queue(kPong, "");
            break;
        case kAck110:
            ++seen_.acks;
            break;
        case kNewStatus80:
            ++seen_.statusChanges;
            Queue(kDisconnectAck, "");
            break;
        default:
            seen_.otherPackets.push_back(type);
            break;
    }
}

void GgTestServer::Flush() {
    std::string out;
    bool close = false;
    {
        std::lock_guard lock(mutex_);
        // Taking the output out under the lock lets send, which can block, run without holding up
        // the test's threads.
        out.swap(out_);
        close = closeRequested_;
        closeRequested_ = false;
    }
    if (client_ < 0) return;
    std::size_t at = 0;
    while (at < out.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process. A short send continues from at.
        const ssize_t put = send(client_, out.data() + at, out.size() - at, MSG_NOSIGNAL);
        if (put <= 0) break;
        at += static_cast<std::size_t>(put);
    }
    // Closing comes after sending, so a message delivered just before CloseClient still goes out
    // first.
    if (close) DropClient();
}

void GgTestServer::DropClient() {
    if (client_ >= 0) close(client_);
    client_ = -1;
}

}  // namespace tobrin::test
