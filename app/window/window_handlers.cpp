// The handlers of the controls and timers: each runs as one event of the window.

#include <QFontDialog>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "app/window/character_moves.h"
#include "app/window/conversation_page.h"
#include "app/window/error_reporter.h"
#include "app/window/main_window.h"
#include "engine/startup_shutdown.h"
#include "presentation/idle_prompt.h"

namespace tobrin::window {

void TFMain::BPiszClick() {
    RunEvent([this] {
        // Without the knowledge files the line is not sent; the user gets the message about them
        // each time instead.
        if (!knowledgeReady_) {
            services_.errors->Report(MissingKnowledgeMessage());
            return;
        }
        SendLine(*dialogue_);
    });
}

void TFMain::Button1Click() {
    // Calling an empty std::function throws, so the handler is tested first; a window without a
    // messenger ignores the click.
    if (services_.messenger.buttonClick) RunEvent(services_.messenger.buttonClick);
}

// Asks for a font, through the replaceable chooser when there is one, and applies it to the
// transcript box. An empty result means cancelled and leaves the font as it was.
void TFMain::MemoDblClick() {
    QPlainTextEdit* memo = Conversation->Memo;
    std::optional<QFont> chosen;
    if (services_.chooseFont) {
        chosen = services_.chooseFont(memo->font(), this);
    } else {
        bool accepted = false;
        const QFont font = QFontDialog::getFont(&accepted, memo->font(), this);
        // On cancel getFont still returns a font, the initial one, so only the flag tells a choice
        // from a cancel.
        if (accepted) chosen = font;
    }
    if (chosen) memo->setFont(*chosen);
}

void TFMain::CBCharChange(int item) {
    if (services_.character) RunEvent([this, item] { ChangeCharacter(item, *services_.character); });
}

void TFMain::PageControl1Change(int index) {
    // The index is -1 when the tab widget has no current page, and tabText would then have no
    // caption to choose a place by.
    if (!services_.character || index < 0) return;
    // Read before RunEvent is entered and captured by value, so the placement works with the state
    // at the moment of the page change.
    const bool messengerOpen = host_->messenger.IsOpen();
    RunEvent([this, index, messengerOpen] {
        PlaceCharacterForPage(PageControl1->tabText(index).toStdString(), messengerOpen, state_.characterShown,
                              *services_.character);
    });
}

void TFMain::CBShowTobrinClick(bool checked) {
    // The character is passed as a pointer that may be null, so the click is handled even without
    // one. PageControl1Change hands the same characterShown on when it places the character.
    RunEvent([this, checked] { ShowCharacterClicked(checked, services_.character, state_.characterShown); });
}

void TFMain::CBPlaySoundClick(bool checked) {
    RunEvent([this, checked] { PlaySoundClicked(checked, services_.character); });
}

void TFMain::TIdleTimer() {
    // Each timer passes gate_ under its own Timer value, and RunEvent is reached only from inside
    // the callback given to the gate. Calling RunEvent directly would bypass the gate.
    gate_.Tick(EventGate::Timer::Idle, [this] { RunEvent([this] { IdlePrompt(dialogue_->Devices()); }); });
}

void TFMain::TGGTimer() {
    // With no tick function there is nothing to run, so the gate is not asked at all.
    if (!services_.messenger.pumpTick) return;
    gate_.Tick(EventGate::Timer::MessengerPump, [this] { RunEvent(services_.messenger.pumpTick); });
}

void TFMain::TGGPingTimer() {
    if (!services_.messenger.pingTick) return;
    gate_.Tick(EventGate::Timer::MessengerPing, [this] { RunEvent(services_.messenger.pingTick); });
}

void TFMain::AgentClick() {
    RunEvent([this] { CharacterClicked(dialogue_->Devices()); });
}

}  // namespace tobrin::window
