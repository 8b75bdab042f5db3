/*
 * Runs one messenger session at a time, driven by the host's clicks and timer ticks. A click
 * either logs in, waiting in short steps while the host handles its events, or logs off; between
 * the two, pump ticks take events from the session and pass messages to the window. The session
 * pointer is the state they share: while it is null, ticks do nothing and sends fail. It is
 * therefore set only after a login has succeeded, and emptied before a session is wound down.
 */
#include "messenger_bridge.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "text/cp_string.h"

namespace tobrin::messenger {

namespace {

constexpr const char* kConnectCaption = "Połącz z gg";
constexpr const char* kDisconnectCaption = "Rozłącz z gg";

// Runs a step when the scope ends, however it ends.
template <typename Step>
class AtExit {
public:
    // Keeps its own copy of the step. The step runs inside a destructor, so an exception leaving
    // it would end the program.
    explicit AtExit(Step step) : step_(step) {}
    ~AtExit() { step_(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    Step step_;
};

}  // namespace

// Index 1 with a description gives kStatusBusyDescr, without one kStatusBusy. An index outside 0
// to 3, such as -1, gives kStatusDefault whether or not there is a description.
int LoginStatus(int statusIndex, bool described) {
    switch (statusIndex) {
        case 0:
        case 2:  // "Niewidoczny" logs in as available
            return described ? kStatusAvailDescr : kStatusAvail;
        case 1:
            return described ? kStatusBusyDescr : kStatusBusy;
        case 3:
            return described ? kStatusNotAvailDescr : kStatusNotAvail;
        default:
            return kStatusDefault;
    }
}

LoginRecord BuildLoginRecord(const MessengerWindow& window, const std::optional<ServerAddress>& server) {
    LoginRecord record;
    record.password = window.Password();
    record.uin = ParseInt(window.NumberText());
    const std::string description = window.Description();
    const bool described = !description.empty();  // blanks alone count as a description
    if (described) record.description = description;
    record.status = LoginStatus(window.StatusIndex(), described);
    record.server = server;
    return record;
}

MessengerBridge::MessengerBridge(GaduLibrary& library, MessengerWindow& window, RandomSource& random,
                                 std::ostream& progress, BridgeOptions options)
    : library_(library), window_(window), random_(random), progress_(progress), options_(std::move(options)) {}

void MessengerBridge::ButtonClick() {
    if (loggingIn_) return;  // a click delivered while the login waits
    if (session_) {
        Disconnect();
    } else {
        Connect();
    }
}

void MessengerBridge::Connect() {
    window_.SetButtonCaption(kDisconnectCaption);
    window_.SetKeepAlive(true);
    window_.HideCharacter();
    window_.SetCharacterShown(false);
    // Whatever ends these steps without a session (a number that is none, a refused login,
    // a greeting not sent), the window looks disconnected again, so the next click logs in.
    AtExit restore([this] {
        if (!session_) ShowDisconnected();
    });

    // May throw on a bad number. That happens before the busy cursor is set, so only the steps
    // undone by the guard above have been taken.
    const LoginRecord record = BuildLoginRecord(window_, options_.server);
    window_.SetBusyCursor(true);
    int error = 0;
    // The member stays null until Login returns, so pump and ping ticks delivered during the wait
    // find no session.
    session_ = Login(record, error);
    if (!session_) {
        Progress("Nie udalo sie polaczyc z serwerem: ", error);
        window_.ShowFailureBox(
            "Nie udalo sie polaczyc z serwerem gg \n sprawdź czy poprawnie zostal wprowadzony numer i haslo", "blad");
    } else {
        Progress("Polaczono\n");
        session_->NotifyEmptyList();
    }
    window_.SetBusyCursor(false);

    if (window_.GreetingOn()) {
        const auto recipient = static_cast<std::uint32_t>(ParseInt(window_.GreetingNumberText()));
        // After a failed login this branch is taken too, and reports ENOTCONN because there is no
        // session to ask about.
        if (!session_ || !session_->Send(recipient, "czesc")) {
            Progress("Polaczenie przerwane: ", session_ ? library_.ErrorNumber() : ENOTCONN);
            // Dropping the session is what makes the guard above put the window back to its
            // disconnected look.
            session_.reset();
        }
    }
}

// Returns the connected session, or null with the reason in error; error is left alone on success.
// Each early return destroys the pending session and clears loggingIn_.
std::unique_ptr<GaduSession> MessengerBridge::Login(const LoginRecord& record, int& error) {
    loggingIn_ = true;
    AtExit done([this] { loggingIn_ = false; });
    std::unique_ptr<GaduSession> pending = library_.StartLogin(record);
    if (!pending) {
        error = library_.ErrorNumber();
        return nullptr;
    }
    // The time starts once StartLogin has returned. With the default 15000 ms and waits of 50 ms,
    // the loop makes about 300 rounds if each wait runs its full length.
    const auto deadline = options_.now() + options_.loginDeadline;
    for (;;) {
        switch (pending->AdvanceLogin(kLoginWaitMs)) {
            case GaduSession::LoginStep::Connected:
                return pending;
            case GaduSession::LoginStep::Failed:
                error = library_.ErrorNumber();
                return nullptr;
            case GaduSession::LoginStep::Pending:
                break;
        }
        // Checked after the step, so a login that connects in the last round still counts, even if
        // the deadline has passed meanwhile.
        if (options_.now() >= deadline) {
            error = ETIMEDOUT;
            return nullptr;
        }
        // The host may deliver a click or a tick in here; loggingIn_ makes ButtonClick ignore the
        // click.
        if (!window_.ProcessEvents()) {
            error = ECANCELED;
            return nullptr;
        }
    }
}

void MessengerBridge::Disconnect() {
    // Needs an open session, which ButtonClick has checked. The move empties the member first, so
    // the bridge already counts as closed during the window calls that follow.
    EndSession(std::move(session_));
}

// Owns the session, which must not be null, and keeps it alive through the logoff and the window's
// changes.
void MessengerBridge::EndSession(std::unique_ptr<GaduSession> session) {
    session->Logoff();
    window_.SetCharacterShown(true);
    window_.ShowCharacter();
    window_.SetButtonCaption(kConnectCaption);
    session.reset();
    window_.SetKeepAlive(false);
}

void MessengerBridge::ShowDisconnected() {
    window_.SetButtonCaption(kConnectCaption);
    window_.SetKeepAlive(false);
    window_.SetCharacterShown(true);
    window_.ShowCharacter();
}

void MessengerBridge::PumpTick() {
    if (!session_) return;
    if (session_->Ready()) {
        std::optional<GaduEvent> event = session_->Watch();
        if (!event) {
            // No event at all means the connection is gone; an event of no interest arrives as
            // Other instead.
            ConnectionBroken();
            return;
        }
        switch (event->type) {
            case GaduEvent::Type::Message:
                // Set before Respond, so that replies sent through Send while it runs go to this
                // sender.
                peer_ = event->sender;
                // The pause grows with the message: a draw of 100 and a text of length 5 give 100
                // * 5 + 200 = 700 ms. An empty text gives 200.
                window_.SetPumpInterval(random_.Random(200) * Length(event->text) + 200);
                window_.SetInputText(event->text);
                window_.Respond(event->text);
                break;
            case GaduEvent::Type::Ack:
                Progress("Wyslano\n");
                break;
            case GaduEvent::Type::Other:
                break;
        }
    }
    window_.Repaint();
}

void MessengerBridge::ConnectionBroken() {
    // Read before the output and the notice, so nothing done there can change the number reported.
    const int error = library_.ErrorNumber();
    // Out of the bridge before the notice: ticks that arrive while it is open find no
    // session and leave the broken one alone.
    std::unique_ptr<GaduSession> broken = std::move(session_);
    Progress("Polaczenie przerwane: ", error);
    window_.ShowNotice("Polaczenie zostalo zerwane");
    EndSession(std::move(broken));
}

void MessengerBridge::PingTick() {
    if (session_) session_->Ping();
}

SocketWait MessengerBridge::Wait() const {
    return session_ ? session_->Wait() : SocketWait{};
}

// Goes to whoever wrote last. The number is 0 until a first message arrives and is kept across
// logins.
bool MessengerBridge::Send(const std::string& text) {
    return session_ && session_->Send(peer_, text);
}

void MessengerBridge::Progress(const std::string& line) {
    progress_ << line << std::flush;
}

void MessengerBridge::Progress(const std::string& line, int error) {
    progress_ << line << std::strerror(error) << '\n' << std::flush;
}

}  // namespace tobrin::messenger
