/*
 * Lets the messenger read the settings page and drive the window without touching Qt itself. Its
 * texts are in code page 1250 and are converted where they meet a widget or box directly; those
 * for the notice, the input line and the engine pass on unchanged. Calls go through window_, which
 * must outlive this object and have built its pages first. The window's closeRequested_ reaches
 * the messenger through ProcessEvents and silences ShowFailureBox.
 */
#include "messenger_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/window/conversation_page.h"
#include "app/window/engine_text.h"
#include "app/window/error_reporter.h"
#include "app/window/main_window.h"
#include "app/window/settings_page.h"
#include "app/window/window_host.h"
#include "engine/reply_pipeline.h"

namespace tobrin::window {

std::string MessengerControls::NumberText() const {
    return ToEngine(window_.SettingsSheet->GGNumer->text());
}

std::string MessengerControls::Password() const {
    return ToEngine(window_.SettingsSheet->GGPass->text());
}

int MessengerControls::StatusIndex() const {
    // A combo box with nothing selected gives -1.
    return window_.SettingsSheet->GGState->currentIndex();
}

std::string MessengerControls::Description() const {
    return ToEngine(window_.SettingsSheet->GGDescript->text());
}

bool MessengerControls::GreetingOn() const {
    return window_.SettingsSheet->CBStartConv->isChecked();
}

std::string MessengerControls::GreetingNumberText() const {
    return ToEngine(window_.SettingsSheet->StartConvNr->text());
}

void MessengerControls::SetButtonCaption(const std::string& caption) {
    window_.Conversation->Button1->setText(FromEngine(caption));
}

void MessengerControls::SetBusyCursor(bool busy) {
    // Qt stacks override cursors, so each one set needs exactly one restore. Ignoring a repeated
    // value keeps the two in balance: busy twice and then not busy sets one and restores one.
    if (busy == busyCursor_) return;
    busyCursor_ = busy;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void MessengerControls::ShowFailureBox(const std::string& text, const std::string& caption) {
    // A login given up because the window closes needs no box that holds the close up.
    if (window_.closeRequested_) return;
    const QString shown = FromEngine(text);
    const QString title = FromEngine(caption);
    // A box supplied with the services takes the place of the real one, which would block here
    // until the user closes it.
    if (window_.services_.captionedBox) {
        window_.services_.captionedBox(shown, title);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok, &window_);
    box.exec();
}

void MessengerControls::ShowNotice(const std::string& text) {
    window_.services_.modal->ShowMessage(text);
}

void MessengerControls::SetKeepAlive(bool on) {
    if (on) {
        // Starting a timer that already runs begins its interval anew, so the next ping is a full
        // interval away.
        window_.TGGPing->start();
    } else {
        window_.TGGPing->stop();
    }
}

void MessengerControls::SetPumpInterval(int milliseconds) {
    // On a running timer this also restarts the wait, now with the new length.
    window_.TGG->setInterval(milliseconds);
}

void MessengerControls::Repaint() {
    // Paints at once, where update() would wait for the event loop.
    window_.repaint();
}

void MessengerControls::HideCharacter() {
    // The window can run without a character; hiding and showing then do nothing.
    if (window_.services_.character) window_.services_.character->Hide(false);
}

void MessengerControls::ShowCharacter() {
    if (window_.services_.character) window_.services_.character->Show(false);
}

void MessengerControls::SetCharacterShown(bool shown) {
    // Only records the state for the engine; the character itself is moved by HideCharacter and
    // ShowCharacter.
    window_.state_.characterShown = shown;
}

void MessengerControls::SetInputText(const std::string& text) {
    window_.input_->SetText(text);
}

void MessengerControls::Respond(const std::string& text) {
    // Without its knowledge the bot answers a contact as it answers a typed line: not at all.
    if (!window_.knowledgeReady_) {
        window_.services_.errors->Report(window_.MissingKnowledgeMessage());
        return;
    }
    ::tobrin::Respond(*window_.dialogue_, text);
}

bool MessengerControls::ProcessEvents() {
    // Timers and painting go on, but keys and clicks wait, so the user cannot begin another action
    // in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // False tells the caller that a close is waiting for the running event to end.
    return !window_.closeRequested_;
}

}  // namespace tobrin::window
