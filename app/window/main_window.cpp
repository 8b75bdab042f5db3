/*
 * Assembles the window around the engine and governs its life from construction to close. The
 * constructor builds the pages, wraps their widgets as devices, and joins these and the services
 * into the Host on which the Dialogue runs. The first show starts the engine, takes the folder
 * lock and thereby settles what the close may write. The start-up and the events given to RunEvent
 * pass through gate_, and closeEvent asks it whether one is still running. FormClose then writes
 * what closeWrites_ allows, and closed_ keeps that from happening twice.
 */
#include "main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "app/window/conversation_page.h"
#include "app/window/engine_text.h"
#include "app/window/error_reporter.h"
#include "app/window/event_loop_pauser.h"
#include "app/window/messenger_controls.h"
#include "app/window/settings_page.h"
#include "app/window/tab_bar.h"
#include "app/window/window_host.h"
#include "app/window/window_style.h"
#include "engine/startup_shutdown.h"
#include "knowledge/knowledge_files.h"
#include "messenger/libgadu_messenger.h"
#include "text/tobrin_error.h"

namespace tobrin::window {

namespace {

// Milliseconds: 70, 10 and 60 seconds. The messenger can change the pump's interval later through
// MessengerControls::SetPumpInterval.
constexpr int kIdleInterval = 70000;
constexpr int kPumpInterval = 10000;
constexpr int kPingInterval = 60000;

// The owner deletes the timer. One that is not enabled keeps its interval until something starts
// it, as MessengerControls::SetKeepAlive does with TGGPing.
QTimer* MakeTimer(QObject* owner, const char* name, int interval, bool enabled) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setInterval(interval);
    if (enabled) timer->start();
    return timer;
}

// The engine's errors are code page 1250; others come from the system in its own encoding.
QString Describe(const std::exception& error) {
    if (dynamic_cast<const TobrinError*>(&error)) return FromEngine(error.what());
    return QString::fromLocal8Bit(error.what());
}

// main enters the user's folder before it makes the window, so in the program this is the folder
// of the knowledge files.
QString CurrentFolder() {
    return QString::fromStdString(std::filesystem::current_path().string());
}

}  // namespace

// The order matters: the pages come before the devices that wrap their widgets, and the services
// before the Host that takes them.
TFMain::TFMain(WindowServices services, QWidget* parent) : QMainWindow(parent), services_(std::move(services)) {
    setObjectName("FMain");
    setWindowTitle(QStringLiteral("Chatterbot Tobrin 4.5"));
    // A fixed size and no minimise or maximise box: the nearest to a tool window's border.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    StyleAsForm(*this);
    setFixedSize(799, 433);
    move(173, 121);

    // A service that the caller supplied is used as it is; a missing one is made here and owned by
    // the window. The same holds for the pauser, the modal boxes and the error reporter below.
    if (!services_.random) {
        ownRandom_ = std::make_unique<SeededRandom>();
        services_.random = ownRandom_.get();
    }
    state_.tables = &tables_;
    state_.random = services_.random;

    BuildPages();
    TIdle = MakeTimer(this, "TIdle", kIdleInterval, true);
    TGG = MakeTimer(this, "TGG", kPumpInterval, true);
    TGGPing = MakeTimer(this, "TGGPing", kPingInterval, false);

    transcript_ = std::make_unique<MemoTranscript>(*Conversation->Memo);
    input_ = std::make_unique<LineEditInput>(*Conversation->Pisz);
    idleTimer_ = std::make_unique<QtIdleTimer>(*TIdle);
    if (!services_.pauser) {
        ownPauser_ = std::make_unique<EventLoopPauser>();
        services_.pauser = ownPauser_.get();
    }
    if (!services_.modal) {
        ownModal_ = std::make_unique<MessageBoxModal>(*this);
        services_.modal = ownModal_.get();
    }
    if (!services_.errors) {
        ownErrors_ = std::make_unique<MessageBoxReporter>(*this);
        services_.errors = ownErrors_.get();
    }
    // Comes before the session is chosen, because success fills services_.messenger; otherwise a
    // session from the caller or noMessenger_ is used.
    if (services_.makeMessenger) MakeMessenger();
    MessengerSession& messenger = services_.messenger.session ? *services_.messenger.session : noMessenger_;
    host_ = std::make_unique<Host>(Host{*transcript_, *input_, *idleTimer_, settings_, *services_.pauser,
                                        *services_.modal, messenger, services_.character,
                                        services_.progress ? *services_.progress : std::cout});
    dialogue_ = std::make_unique<Dialogue>(state_, *host_);
    // Connected last, so that adding the first tab, which emits currentChanged, does not reach
    // PageControl1Change during construction.
    ConnectHandlers();
}

TFMain::~TFMain() {
    // The pages write into settings_ and the devices point at the pages: the pages go first,
    // and no longer pass their events here while they go.
    Conversation->Pisz->removeEventFilter(this);
    Conversation->Memo->viewport()->removeEventFilter(this);
    // takeCentralWidget gives up ownership, so deleting its result destroys the tabs and their
    // pages now, while settings_ still exists. Left to the base class, they would go after the
    // members.
    delete takeCentralWidget();
}

void TFMain::MakeMessenger() {
    messengerControls_ = std::make_unique<MessengerControls>(*this);
    try {
        gadu_ = services_.makeMessenger(*messengerControls_, *services_.random);
    } catch (const TobrinError& error) {
        // No box is shown from the constructor; FormShow reports the stored text.
        messengerError_ = FromEngine(error.what());
        return;
    }
    if (!gadu_) return;
    messenger::MessengerBridge& bridge = gadu_->Bridge();
    // The lambdas refer to the bridge itself and not to the local name, so they stay valid after
    // the return for as long as gadu_ lives.
    services_.messenger = MessengerLink{&bridge, [&bridge] { bridge.ButtonClick(); }, [&bridge] { bridge.PumpTick(); },
                                        [&bridge] { bridge.PingTick(); }};
}

void TFMain::BuildPages() {
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName("PageControl1");
    setCentralWidget(PageControl1);

    Conversation = new ConversationPage;
    SettingsSheet = new SettingsPage(settings_);
    TabSheet1 = Conversation;
    TabSheet2 = SettingsSheet;
    TabSheet3 = new QWidget;
    TabSheet4 = new QWidget;
    const std::pair<QWidget*, const char*> pages[] = {
        {TabSheet1, "Rozmowa"}, {TabSheet2, "Ustawienia"}, {TabSheet3, "Baza danych"}, {TabSheet4, "Statystyki"}};
    // Gives the names "TabSheet1" to "TabSheet4" in tab order. ScreenRectOfControl recognises a
    // page by the start of this name.
    int number = 1;
    for (const auto& [page, caption] : pages) {
        page->setObjectName(QStringLiteral("TabSheet%1").arg(number++));
        page->setAutoFillBackground(true);
        // addTab makes the page a child of PageControl1, which then owns it; the pages were
        // created without a parent.
        PageControl1->addTab(page, QString::fromUtf8(caption));
    }
    PageControl1->setCurrentIndex(0);
}

void TFMain::ConnectHandlers() {
    connect(TIdle, &QTimer::timeout, this, &TFMain::TIdleTimer);
    connect(TGG, &QTimer::timeout, this, &TFMain::TGGTimer);
    connect(TGGPing, &QTimer::timeout, this, &TFMain::TGGPingTimer);
    connect(Conversation->BPisz, &QPushButton::clicked, this, &TFMain::BPiszClick);
    connect(Conversation->Button1, &QPushButton::clicked, this, &TFMain::Button1Click);
    // activated and clicked report only what the user does, so setting these controls from code
    // does not call the handlers.
    connect(SettingsSheet->CBChar, &QComboBox::activated, this, &TFMain::CBCharChange);
    connect(SettingsSheet->CBShowTobrin, &QCheckBox::clicked, this, &TFMain::CBShowTobrinClick);
    connect(SettingsSheet->CBPlaySound, &QCheckBox::clicked, this, &TFMain::CBPlaySoundClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFMain::PageControl1Change);
    Conversation->Pisz->installEventFilter(this);
    // A scroll area receives its mouse events on the viewport, so a filter on Memo itself would
    // miss the double click.
    Conversation->Memo->viewport()->installEventFilter(this);
}

// Adds the control's place within its page to the screen origin of the shown page. With that
// origin at (200, 150), BPisz at (704, 372) gives (904, 522) with size 81 by 25, even while
// another page is in front.
std::optional<QRect> TFMain::ScreenRectOfControl(const std::string& name) const {
    const QWidget* control = findChild<QWidget*>(QString::fromStdString(name));
    if (!control) return std::nullopt;
    // Pages that are not shown keep a stale place; every page shares the shown page's place.
    const QWidget* page = control;
    while (page && !page->objectName().startsWith("TabSheet")) page = page->parentWidget();
    // A control outside the pages, such as PageControl1, has a current place of its own and is
    // mapped directly.
    if (!page) return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QPoint inPage = control == page ? QPoint(0, 0) : control->mapTo(page, QPoint(0, 0));
    const QPoint pageOrigin = PageControl1->currentWidget()->mapToGlobal(QPoint(0, 0));
    return QRect(pageOrigin + inPage, control->size());
}

void TFMain::RunEvent(const std::function<void()>& event) {
    // The error is caught inside the gate, so ticks that fall due while its box is open are still
    // held. What does not derive from std::exception passes through to the caller.
    gate_.Run([this, &event] {
        try {
            event();
        } catch (const std::exception& error) {
            ReportError(Describe(error));
        }
    });
}

void TFMain::ReportError(const QString& message) {
    services_.errors->Report(QStringLiteral("Tobrin przerwał tę czynność z powodu błędu:\n\n") + message +
                             QStringLiteral("\n\nMożesz rozmawiać dalej."));
}

// Includes startupError_, so that must be set before this is called.
QString TFMain::MissingKnowledgeMessage() const {
    return QStringLiteral("Tobrin nie może odpowiadać: nie wczytał swojej wiedzy.\n\n") + startupError_ +
           QStringLiteral("\n\nPotrzebne pliki (dict.ai, generate.ai, themes.ai, imiona.ai) muszą leżeć w folderze ") +
           CurrentFolder() + QStringLiteral(". Ustawienia działają; uruchom program ponownie, gdy pliki tam będą.");
}

void TFMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window shown again after being hidden does not start the engine a second time.
    if (!started_) FormShow();
}

void TFMain::FormShow() {
    // Set before the start-up runs, so a show event that arrives during it does not begin another.
    started_ = true;
    // What the close may write is decided here, once, from the state of the folder.
    closeWrites_ = CloseWrites::AsSettingsSay;
    // The gate holds ticks and a close until the start-up has ended.
    gate_.Run([this] {
        try {
            RunStartup(*dialogue_);
            // Reached only when RunStartup did not throw; until then MessengerControls::Respond
            // refuses to answer.
            knowledgeReady_ = true;
        } catch (const std::exception& error) {
            startupError_ = Describe(error);
            closeWrites_ = CloseWrites::TranscriptOnly;
            services_.errors->Report(MissingKnowledgeMessage());
        }
    });
    // One writer per folder: a window that finds it held by another program talks, but its
    // close writes nothing there.
    FolderLockAttempt folder = FolderLock::TryAcquire(".");
    if (folder.lock) {
        folderLock_ = std::move(folder.lock);
    } else {
        // Replaces TranscriptOnly too: without the lock not even the transcript may be written.
        closeWrites_ = CloseWrites::Nothing;
        services_.errors->Report(FromEngine(folder.reason) +
                                 QStringLiteral("\n\nTobrin rozmawia, ale przy zamykaniu niczego tu nie zapisze."));
    }
    if (!messengerError_.isEmpty()) {
        services_.errors->Report(QStringLiteral("Tobrin nie połączy się z gg:\n\n") + messengerError_ +
                                 QStringLiteral("\n\nRozmowa w oknie działa bez tego."));
    }
}

void TFMain::closeEvent(QCloseEvent* event) {
    // The shutdown has already run, so a further close event is accepted without writing again.
    if (closed_) {
        event->accept();
        return;
    }
    if (gate_.Busy()) {
        // A close during a turn comes once the turn has ended: the tables are in use.
        event->ignore();
        // Tells the messenger controls to stop waiting and to leave out their failure box, so the
        // running event can end sooner. The gate then calls close(), which comes back here with
        // the gate free.
        closeRequested_ = true;
        gate_.Close([this] { close(); });
        return;
    }
    FormClose();
    closed_ = true;
    event->accept();
}

void TFMain::FormClose() {
    // A window that was never shown has loaded nothing and has nothing to write.
    if (!started_) return;
    std::vector<std::string> failures;
    if (closeWrites_ == CloseWrites::AsSettingsSay) {
        failures = RunShutdown(*dialogue_);
    } else if (closeWrites_ == CloseWrites::Nothing) {
        RunShutdown(*dialogue_, false);
    } else {
        // After a failed start RunShutdown is bypassed and the files are written directly from the
        // tables and the transcript lines.
        failures = WriteFilesAtClose(tables_, transcript_->Lines(), false);
    }
    if (failures.empty()) return;
    QString message = QStringLiteral("Nie udało się zapisać przy zamykaniu:\n");
    for (const std::string& failure : failures) message += QStringLiteral("\n") + FromEngine(failure);
    message += QStringLiteral("\n\nPoprzednia zawartość tych plików została zachowana.");
    services_.errors->Report(message);
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Conversation->Pisz && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BPiszClick();  // the key itself is neither inserted nor answered
            return true;
        }
    }
    // The event is passed on after the handler, so the double click still selects a word in the
    // transcript.
    if (watched == Conversation->Memo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        MemoDblClick();
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tobrin::window
