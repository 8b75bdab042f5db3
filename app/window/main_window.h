#pragma once

// TFMain, the desktop window of Tobrin: a host of the engine. Its pages, its handlers (one
// per event, named after the control and the event), its three timers, the start-up at the
// first show and the shutdown at close.

#include <QMainWindow>
#include <QRect>
#include <memory>
#include <optional>
#include <string>

#include "app/window/event_gate.h"
#include "app/window/window_services.h"
#include "engine/conversation_state.h"
#include "engine/dialogue.h"
#include "knowledge/folder_lock.h"
#include "knowledge/knowledge_tables.h"

class QTabWidget;
class QTimer;

namespace tobrin::messenger {
class LibgaduMessenger;
}

namespace tobrin::window {

class ConversationPage;
class SettingsPage;
class EventLoopPauser;
class LineEditInput;
class MemoTranscript;
class MessageBoxModal;
class MessageBoxReporter;
class QtIdleTimer;
class MessengerControls;

class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(WindowServices services = {}, QWidget* parent = nullptr);
    ~TFMain() override;

    /// The control's current rectangle on the screen ("Image1", "GBAgent", or any control by
    /// its name); nothing for an unknown name.
    std::optional<QRect> ScreenRectOfControl(const std::string& name) const;

    // Handlers.
    void FormShow();
    void FormClose();
    void BPiszClick();
    void Button1Click();
    void MemoDblClick();
    void CBCharChange(int item);
    void PageControl1Change(int index);
    void CBShowTobrinClick(bool checked);
    void CBPlaySoundClick(bool checked);
    void TIdleTimer();
    void TGGTimer();
    void TGGPingTimer();
    void AgentClick();

    /// Whether the knowledge files were read at start.
    bool KnowledgeReady() const { return knowledgeReady_; }
    const ConversationState& State() const { return state_; }
    const Settings& CurrentSettings() const { return settings_; }

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    ConversationPage* Conversation;
    SettingsPage* SettingsSheet;
    QTimer* TIdle;
    QTimer* TGG;
    QTimer* TGGPing;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What the close may write: everything (as the settings say), or only the transcript
    /// when the knowledge did not load, since the tables are incomplete then.
    enum class CloseWrites { AsSettingsSay, TranscriptOnly, Nothing };

    friend class MessengerControls;

    void BuildPages();
    void ConnectHandlers();
    /// Makes the messenger over the window's controls; an error leaves the window without one.
    void MakeMessenger();
    /// Runs one event: an error ends it and is shown; ticks held meanwhile run after it.
    void RunEvent(const std::function<void()>& event);
    void ReportError(const QString& message);
    QString MissingKnowledgeMessage() const;

    WindowServices services_;
    KnowledgeTables tables_;
    std::unique_ptr<RandomSource> ownRandom_;
    ConversationState state_;
    Settings settings_;
    NoMessenger noMessenger_;

    std::unique_ptr<MemoTranscript> transcript_;
    std::unique_ptr<LineEditInput> input_;
    std::unique_ptr<QtIdleTimer> idleTimer_;
    std::unique_ptr<EventLoopPauser> ownPauser_;
    std::unique_ptr<MessageBoxModal> ownModal_;
    std::unique_ptr<MessageBoxReporter> ownErrors_;
    std::unique_ptr<MessengerControls> messengerControls_;
    std::unique_ptr<messenger::LibgaduMessenger> gadu_;
    QString messengerError_;  // why there is no messenger, shown once the window is up
    std::unique_ptr<Host> host_;
    std::unique_ptr<Dialogue> dialogue_;

    EventGate gate_;
    bool started_ = false;
    bool closed_ = false;
    bool closeRequested_ = false;  // a close waits for the running event
    bool knowledgeReady_ = false;
    QString startupError_;
    CloseWrites closeWrites_ = CloseWrites::AsSettingsSay;
    std::optional<FolderLock> folderLock_;  // held for the whole run once the folder is ours
};

}  // namespace tobrin::window
