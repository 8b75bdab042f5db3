#pragma once

// The engine's code page 1250 and Qt's Unicode meet here: every text the window shows
// comes from the engine through FromEngine, every text it reads goes in through ToEngine.

#include <QString>
#include <string>

#include "text/codepage.h"

namespace tobrin::window {

inline QString FromEngine(const std::string& cp1250) {
    return QString::fromStdString(Cp1250ToUtf8(cp1250));
}

/// A character that code page 1250 lacks becomes "?".
inline std::string ToEngine(const QString& text) {
    return Utf8ToCp1250(text.toStdString());
}

}  // namespace tobrin::window
