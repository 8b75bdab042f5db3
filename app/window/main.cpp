// tobrin: Tobrin in its desktop window. Works in the user's own folder of knowledge files,
// filled from the shipped ones on the first start.

#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <clocale>
#include <cstdlib>
#include <iostream>

#include "app/speech/espeak_speaker.h"
#include "app/window/character/desktop_character.h"
#include "app/window/main_window.h"
#include "app/window/signal_close.h"
#include "app/window/user_folder.h"
#include "app/window/window_options.h"
#include "messenger/libgadu_messenger.h"
#include "messenger/messenger_environment.h"

namespace {

std::string Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tobrin::window;
    // The own options come first, before a display is needed.
    const WindowOptions options = ParseWindowOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::cerr << "tobrin: " << options.error << '\n';
        return 2;
    }
    if (options.help || options.version) {
        std::cout << (options.help ? WindowHelpText() : WindowVersionText());
        return 0;
    }

    QApplication application(argc, argv);
    // System messages inside the engine's errors stay ASCII, which every code page shares.
    std::setlocale(LC_MESSAGES, "C");
    QApplication::setApplicationName("tobrin");
    QApplication::setApplicationDisplayName("Tobrin 4.5");
    QApplication::setDesktopFileName("tobrin");
    QApplication::setStyle("Fusion");
    QApplication::setWindowIcon(QIcon(":/tobrin/icon.png"));

    const std::filesystem::path folder = ChooseUserFolder(Environment);
    const std::filesystem::path shipped =
        FindShippedData(QCoreApplication::applicationFilePath().toStdString(), TOBRIN_SOURCE_DATA_DIR);
    const FillResult fill =
        folder.empty() ? FillResult{{}, "nie ustawiono HOME ani TOBRIN_HOME"} : FillUserFolder(folder, shipped);
    if (!fill.error.empty() || chdir(folder.c_str()) != 0) {
        const std::string reason = fill.error.empty() ? "nie można wejść do folderu " + folder.string() : fill.error;
        std::cerr << "tobrin: " << reason << '\n';
        QMessageBox::critical(nullptr, "Tobrin 4.5", QString::fromStdString("Tobrin nie może zacząć: " + reason));
        return 1;
    }

    // The speaker outlives the character that speaks through it; the character finds the
    // window's controls once the window exists.
    TFMain* mainWindow = nullptr;
    const std::unique_ptr<tobrin::Speaker> speaker = tobrin::MakeEspeakSpeaker(std::cout);
    const std::unique_ptr<tobrin::DesktopCharacter> character = tobrin::MakeDesktopCharacter(
        [&mainWindow](const std::string& control) -> std::optional<QRect> {
            return mainWindow ? mainWindow->ScreenRectOfControl(control) : std::nullopt;
        },
        speaker.get(),
        [&mainWindow] {
            if (mainWindow) mainWindow->AgentClick();
        },
        std::cout);
    WindowServices services;
    services.character = character.get();
    services.makeMessenger = [](tobrin::messenger::MessengerWindow& controls, tobrin::RandomSource& random) {
        std::ostream* trace = tobrin::messenger::TraceFromEnvironment() ? &std::cerr : nullptr;
        return std::make_unique<tobrin::messenger::LibgaduMessenger>(controls, random, std::cout, trace);
    };
    TFMain window(services);
    mainWindow = &window;
    SignalCloser closer(window);
    window.show();
    return application.exec();
}
