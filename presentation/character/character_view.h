#pragma once

// What the character service drives: a window that shows one character, and a balloon
// beside it. The desktop window implements it with Qt; tests with a recorder.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "presentation/character/character_model.h"
#include "presentation/character/character_pose.h"

namespace tobrin {

struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
};

enum class BalloonKind { None, Word, Thought };

class CharacterView {
public:
    virtual ~CharacterView() = default;
    /// The character to draw from now on; null for none.
    virtual void SetModel(std::shared_ptr<const CharacterModel> model) = 0;
    /// Hiding the window hides its balloon with it.
    virtual void SetVisible(bool visible) = 0;
    /// Puts the top-left corner of the character's canvas at left, top on the screen.
    virtual void MoveTo(int left, int top) = 0;
    virtual void ShowPose(const Pose& pose) = 0;
    /// Shows text (code page 1250) in a balloon of that kind beside the character; None hides it.
    virtual void ShowBalloon(BalloonKind kind, const std::string& text) = 0;
};

/// Returns the current screen rectangle of a control of the main window, or nullopt.
using ControlLocator = std::function<std::optional<ScreenRect>(const std::string& control)>;

/// Returns the character for a character file the engine names, or null.
using CharacterSource = std::function<std::shared_ptr<const CharacterModel>(const std::string& file)>;

}  // namespace tobrin
