#pragma once

// A window over a temporary folder of knowledge files, with every seam replaced: scripted
// random draws, recorded pauses (a test can act inside one), scripted message boxes, a
// recording error reporter and a recording character.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/window/conversation_page.h"
#include "app/window/error_reporter.h"
#include "app/window/main_window.h"
#include "app/window/settings_page.h"
#include "support/scripted_random.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace tobrin::window::test {

class RecordingReporter : public ErrorReporter {
public:
    void Report(const QString& message) override { messages << message; }
    QStringList messages;
};

/// Records every pause; duringPause, when set, runs inside the next pauses (as events that
/// fall due during a pause would).
class ActingPauser : public Pauser {
public:
    void Pause(int milliseconds) override {
        pauses.push_back(milliseconds);
        if (duringPause) {
            auto act = std::move(duringPause);
            duringPause = nullptr;
            act();
        }
    }
    std::vector<int> pauses;
    std::function<void()> duringPause;
};

struct WindowFixture {
    explicit WindowFixture(std::initializer_list<const char*> files = {"dict.ai", "generate.ai", "themes.ai",
                                                                       "imiona.ai"}) {
        for (const char* name : files) {
            std::filesystem::copy_file(std::filesystem::path(TOBRIN_TEST_DATA) / "engine" / name, dir.Path() / name);
        }
    }

    /// Creates and shows the window; the start-up runs at the show.
    TFMain& Open(bool withCharacter = true) {
        services.character = withCharacter ? &character : nullptr;
        services.random = &random;
        services.pauser = &pauser;
        services.modal = &modal;
        services.errors = &errors;
        services.progress = &progress;
        services.captionedBox = [this](const QString& text, const QString& caption) {
            captionedBoxes << caption + ": " + text;
        };
        services.messenger = messenger;
        window = std::make_unique<TFMain>(services);
        window->show();
        return *window;
    }

    ConversationPage& Page() { return *window->Conversation; }
    SettingsPage& Settings() { return *window->SettingsSheet; }

    /// Types text into the input line, as a whole, and presses Enter there.
    void Send(const QString& text) {
        Page().Pisz->setText(text);
        QTest::keyClick(Page().Pisz, Qt::Key_Return);
    }

    QStringList MemoLines() const {
        QStringList lines = window->Conversation->Memo->toPlainText().split('\n');
        if (lines == QStringList{""}) lines.clear();
        return lines;
    }

    tobrin::test::TempDir dir;
    tobrin::test::ScriptedRandom random;
    ActingPauser pauser;
    tobrin::test::ScriptedModalBox modal;
    RecordingReporter errors;
    QStringList captionedBoxes;  // "caption: text"
    RecordingCharacter character;
    std::ostringstream progress;
    MessengerLink messenger;
    WindowServices services;  // a test may set chooseFont before Open
    std::unique_ptr<TFMain> window;
};

}  // namespace tobrin::window::test
