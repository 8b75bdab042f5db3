#pragma once

// Our character file format, one statement a line (a line starting with "#" is a comment):
//   character NAME            size W H              talk PART
//   part NAME PARENT|- PIVOTX PIVOTY [hidden]
//   ellipse CX CY RX RY FILL STROKE WIDTH          rect X Y W H RADIUS FILL STROKE WIDTH
//   polygon FILL STROKE WIDTH X Y X Y X Y ...      line STROKE WIDTH X Y X Y ...
//   animation NAME DURATION_MS
//   key TIME_MS PART [rot=DEG] [dx=N] [dy=N] [sx=N] [sy=N] [show|hide]
//   include FILE              (a file beside this one: shared props and animations)
// Shapes belong to the part above them, keys to the animation above them. Colours are
// #rrggbb or "none".

#include <filesystem>
#include <functional>
#include <string>

#include "presentation/character/character_model.h"

namespace tobrin {

/// Returns the text of a file named in an include (or the first file); throws TobrinError.
using CharacterFileReader = std::function<std::string(const std::string& fileName)>;

/// Parses the character file fileName, read with read. Throws TobrinError naming the file
/// and the line of the first fault.
CharacterModel ParseCharacter(const std::string& fileName, const CharacterFileReader& read);

/// Loads a character file from disk; its includes are read from the same directory.
CharacterModel LoadCharacterFile(const std::filesystem::path& path);

}  // namespace tobrin
