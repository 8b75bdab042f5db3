// The one file that talks to libgadu.

#include "libgadu_library.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libgadu.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "messenger/trace_filter.h"
#include "text/codepage.h"

namespace tobrin::messenger {

static_assert(kStatusNotAvail == GG_STATUS_NOT_AVAIL && kStatusAvail == GG_STATUS_AVAIL &&
              kStatusBusy == GG_STATUS_BUSY && kStatusAvailDescr == GG_STATUS_AVAIL_DESCR &&
              kStatusBusyDescr == GG_STATUS_BUSY_DESCR && kStatusNotAvailDescr == GG_STATUS_NOT_AVAIL_DESCR);
static_assert(TraceFilter::kDumpLevel == GG_DEBUG_DUMP);

namespace {

// The trace hook of the library is global, so its state is too. The resolver of a server
// lookup may trace from its own thread.
struct Trace {
    std::mutex mutex;
    std::ostream* sink = nullptr;
    TraceFilter filter;
};
std::atomic<Trace*> activeTrace = nullptr;

void TraceHandler(int level, const char* format, va_list ap) {
    Trace* trace = activeTrace;
    if (trace == nullptr || trace->sink == nullptr) return;
    va_list copy;
    va_copy(copy, ap);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return;
    std::vector<char> line(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(line.data(), line.size(), format, ap);
    const std::string_view text(line.data(), static_cast<std::size_t>(length));
    std::lock_guard lock(trace->mutex);
    if (trace->filter.Passes(level, text)) *trace->sink << text << std::flush;
}

void AddSecret(Trace& trace, const std::string& cp1250, bool login) {
    std::lock_guard lock(trace.mutex);
    trace.filter.AddSecret(cp1250, login);
    trace.filter.AddSecret(Cp1250ToUtf8(cp1250), login);
}

// The system error number for a login the library gave up, when it left none itself.
int FailureError(gg_failure_t failure) {
    switch (failure) {
        case GG_FAILURE_PASSWORD:
        case GG_FAILURE_INTRUDER:
        case GG_FAILURE_UNAVAILABLE:
            return EACCES;
        case GG_FAILURE_CONNECTING:
            return ECONNREFUSED;
        case GG_FAILURE_RESOLVING:
        case GG_FAILURE_HUB:
            return EHOSTUNREACH;
        default:
            return EIO;
    }
}

class LibgaduSession : public GaduSession {
public:
    LibgaduSession(gg_session* session, Trace& trace, int& error) : session_(session), trace_(trace), error_(error) {}
    ~LibgaduSession() override { gg_free_session(session_); }

    LoginStep AdvanceLogin(int waitMs) override {
        if (held_.empty() && !Poll(waitMs)) return LoginStep::Pending;
        errno = 0;
        const Event event = NextEvent();
        if (!event) {
            error_ = errno != 0 ? errno : EIO;
            return LoginStep::Failed;
        }
        const int left = errno;
        const int type = event->type;
        const gg_failure_t failure = event->event.failure;
        if (type == GG_EVENT_CONN_FAILED) {
            error_ = left != 0 ? left : FailureError(failure);
            return LoginStep::Failed;
        }
        if (type != GG_EVENT_CONN_SUCCESS) return LoginStep::Pending;
        // From here on no call may wait: the session stays asynchronous and its socket
        // non-blocking, so a closing peer or an unknown packet costs one tick at most.
        const int flags = fcntl(session_->fd, F_GETFL);
        if (flags != -1) fcntl(session_->fd, F_SETFL, flags | O_NONBLOCK);
        return LoginStep::Connected;
    }

    SocketWait Wait() const override {
        return SocketWait{session_->fd, (session_->check & GG_CHECK_READ) != 0, (session_->check & GG_CHECK_WRITE) != 0,
                          !held_.empty()};
    }

    bool Ready() override { return !held_.empty() || Poll(0); }

    std::optional<GaduEvent> Watch() override {
        errno = 0;
        const Event event = NextEvent();
        if (!event) {
            error_ = errno != 0 ? errno : ECONNRESET;
            return std::nullopt;
        }
        GaduEvent result;
        if (event->type == GG_EVENT_MSG) {
            result.type = GaduEvent::Type::Message;
            result.sender = event->event.msg.sender;
            if (event->event.msg.message != nullptr) {
                result.text = reinterpret_cast<const char*>(event->event.msg.message);
            }
            AddSecret(trace_, result.text, false);
        } else if (event->type == GG_EVENT_ACK) {
            result.type = GaduEvent::Type::Ack;
        }
        return result;
    }

    void NotifyEmptyList() override { gg_notify(session_, nullptr, 2); }

    bool Send(std::uint32_t recipient, const std::string& text) override {
        AddSecret(trace_, text, false);
        errno = 0;
        const int result =
            gg_send_message(session_, GG_CLASS_MSG, recipient, reinterpret_cast<const unsigned char*>(text.c_str()));
        if (result == -1) error_ = errno;
        return result != -1;
    }

    void Ping() override { gg_ping(session_); }
    void Logoff() override { gg_logoff(session_); }

private:
    struct FreeEvent {
        void operator()(gg_event* event) const { gg_event_free(event); }
    };
    using Event = std::unique_ptr<gg_event, FreeEvent>;

    // The next event: one held back, or one step of the protocol. An event the library
    // queues behind the one it returns is handed out from a socket of its own, which the
    // library then also writes to: a message, a ping or the logoff sent before the next
    // tick would go nowhere (and the logoff would close that socket, not the connection).
    // So its queue is emptied at once, and between two calls the session is always on
    // the connection's socket.
    Event NextEvent() {
        if (!held_.empty()) {
            Event event = std::move(held_.front());
            held_.pop_front();
            return event;
        }
        const int connection = session_->fd;
        Event event(gg_watch_fd(session_));
        // Once connected, the socket changes only while the queue lasts; taking the queue's
        // last event puts the connection's back.
        while (event && session_->state == GG_STATE_CONNECTED && session_->fd != connection) {
            Event queued(gg_watch_fd(session_));
            if (!queued) break;
            held_.push_back(std::move(queued));
        }
        return event;
    }

    bool Poll(int waitMs) {
        const SocketWait wait = Wait();
        if (wait.fd < 0) return false;
        pollfd target{wait.fd, static_cast<short>((wait.read ? POLLIN : 0) | (wait.write ? POLLOUT : 0)), 0};
        if (poll(&target, 1, waitMs) <= 0) return false;
        const bool readable = (target.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        const bool writable = (target.revents & (POLLOUT | POLLERR)) != 0;
        return (readable && wait.read) || (writable && wait.write);
    }

    gg_session* session_;
    Trace& trace_;
    int& error_;
    std::deque<Event> held_;  // taken from the library's queue, not yet handed out
};

class Libgadu : public GaduLibrary {
public:
    explicit Libgadu(std::ostream* sink) {
        std::signal(SIGPIPE, SIG_IGN);
        trace_.sink = sink;
        activeTrace = &trace_;
        gg_debug_handler_session = nullptr;
        gg_debug_handler = TraceHandler;  // gets every level; the filter decides
    }
    ~Libgadu() override {
        // The hook stays: without a library it drops everything, so nothing reaches the
        // library's default destination, standard error.
        Trace* ours = &trace_;
        activeTrace.compare_exchange_strong(ours, nullptr);
    }

    std::unique_ptr<GaduSession> StartLogin(const LoginRecord& record) override {
        gg_debug_level = 255;
        {
            std::lock_guard lock(trace_.mutex);
            trace_.filter.ForgetSecrets();
        }
        AddSecret(trace_, record.password, true);
        if (record.description) AddSecret(trace_, *record.description, true);

        // The record's texts live in record until gg_login has copied them.
        gg_login_params params;
        std::memset(&params, 0, sizeof params);
        params.uin = static_cast<uin_t>(record.uin);
        params.password = const_cast<char*>(record.password.c_str());
        params.async = 1;  // the host's events go on while the login runs
        params.status = record.status;
        if (record.description) params.status_descr = const_cast<char*>(record.description->c_str());
        if (record.server) {
            params.server_addr = htonl(record.server->ipv4);
            params.server_port = record.server->port;
        }
        errno = 0;
        gg_session* session = gg_login(&params);
        if (session == nullptr) {
            error_ = errno != 0 ? errno : EIO;
            return nullptr;
        }
        return std::make_unique<LibgaduSession>(session, trace_, error_);
    }

    int ErrorNumber() const override { return error_; }

private:
    Trace trace_;
    int error_ = 0;
};

}  // namespace

std::unique_ptr<GaduLibrary> MakeLibgadu(std::ostream* trace) {
    return std::make_unique<Libgadu>(trace);
}

}  // namespace tobrin::messenger
