#pragma once

// What the window is given from outside: the character, the messenger, and the seams that
// tests replace (random draws, pauses, boxes, the font dialog). Every member may be left
// empty; the window then uses its own default.

#include <QFont>
#include <functional>
#include <optional>
#include <ostream>

#include "presentation/agent_character.h"
#include "presentation/output_devices.h"
#include "text/random_source.h"

class QWidget;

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

/// Runs the font dialog from current; returns the chosen font, nothing when cancelled.
using FontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;

struct WindowServices {
    AgentCharacter* character = nullptr;  // null: no character
    MessengerLink messenger;
    RandomSource* random = nullptr;    // null: seeded with the time
    Pauser* pauser = nullptr;          // null: a local event loop
    ModalBox* modal = nullptr;         // null: a message box
    ErrorReporter* errors = nullptr;   // null: a message box
    FontChooser chooseFont;            // empty: the font dialog
    std::ostream* progress = nullptr;  // null: standard output
};

}  // namespace tobrin::window
