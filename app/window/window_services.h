#pragma once

// What the window is given from outside: the character, the messenger, and the seams that
// tests replace (random draws, pauses, boxes, the font dialog). Every member may be left
// empty; the window then uses its own default.

#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "presentation/agent_character.h"
#include "presentation/output_devices.h"
#include "text/random_source.h"

class QWidget;

namespace tobrin::messenger {
class LibgaduMessenger;
class MessengerWindow;
}  // namespace tobrin::messenger

namespace tobrin::window {

class ErrorReporter;

/// The messenger as the window drives it: the session the reply output sends through, the
/// connect button and the two timers' ticks.
struct MessengerLink {
    MessengerSession* session = nullptr;  // null: never connected
    std::function<void()> buttonClick;    // "Połącz z gg"
    std::function<void()> pumpTick;       // TGG
    std::function<void()> pingTick;       // TGGPing
};

/// Makes the Gadu-Gadu messenger over the window's controls, drawing from the window's random
/// source. May throw TobrinError; the window then goes on without a messenger.
using MessengerMaker = std::function<std::unique_ptr<messenger::LibgaduMessenger>(messenger::MessengerWindow& controls,
                                                                                  RandomSource& random)>;

/// A modal box with a caption and one OK button; returns when it has been closed.
using CaptionedBox = std::function<void(const QString& text, const QString& caption)>;

/// Runs the font dialog from current; returns the chosen font, nothing when cancelled.
using FontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;

struct WindowServices {
    AgentCharacter* character = nullptr;  // null: no character
    MessengerLink messenger;
    MessengerMaker makeMessenger;      // when set, it makes the messenger and the link above
    RandomSource* random = nullptr;    // null: seeded with the time
    Pauser* pauser = nullptr;          // null: a local event loop
    ModalBox* modal = nullptr;         // null: a message box
    ErrorReporter* errors = nullptr;   // null: a message box
    FontChooser chooseFont;            // empty: the font dialog
    CaptionedBox captionedBox;         // empty: a message box
    std::ostream* progress = nullptr;  // null: standard output
};

}  // namespace tobrin::window
