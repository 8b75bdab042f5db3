#pragma once

// The character on the desktop: our character service shown in its own frameless windows,
// with a word or thought balloon beside it, driven by a timer of its own.

#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "presentation/agent_character.h"
#include "presentation/speech/speaker.h"

class QWidget;

namespace tobrin {

/// Returns the current screen rectangle of a main-window control ("Image1", "GBAgent").
using QtControlLocator = std::function<std::optional<QRect>(const std::string& control)>;

class DesktopCharacter : public AgentCharacter {
public:
    /// Advances the character by elapsedMs; its own timer calls this, a test may too.
    virtual void Advance(int elapsedMs) = 0;
    /// The window the character stands in, and the one its balloon stands in.
    virtual QWidget* CharacterWindow() = 0;
    virtual QWidget* BalloonWindow() = 0;
};

/// Makes the desktop character. The characters come from the installed share/tobrin/characters
/// (or the source tree's data/characters in a build tree); where they are missing, one line
/// goes to progress and no character shows. speaker may be null; onClick runs at a click on
/// the character. Needs a QApplication.
std::unique_ptr<DesktopCharacter> MakeDesktopCharacter(QtControlLocator locator, Speaker* speaker,
                                                       std::function<void()> onClick, std::ostream& progress);

}  // namespace tobrin
