#pragma once

// The window's colours and its bitmap face. "MS Sans Serif" itself is not on Linux; Wine's
// free re-creation (fonts-wine) is loaded from its file, since fontconfig hides bitmap faces.

#include <QColor>
#include <QFont>

class QWidget;

namespace tobrin::window {

inline const QColor kFormColour(12, 95, 156);
inline const QColor kSkyBlueColour(166, 202, 240);
inline const QColor kEditTextColour(5, 58, 139);
inline const QColor kButtonFaceColour(212, 208, 200);

inline constexpr const char* kBitmapFaceFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
inline constexpr const char* kBitmapFaceFamily = "MS Sans Serif";

/// Loads the bitmap face with each of its strikes (once per process); returns whether it is
/// there.
bool LoadWindowFonts();

/// The window's face with letters characterHeight pixels high (11: the window's font, 13:
/// the transcript's), drawn without smoothing like the bitmap face it is.
QFont WindowFont(int characterHeight);

/// Sky-blue background and dark blue 11-pixel text, as every edit and drop-down list has.
void StyleAsEdit(QWidget& widget);

/// Text of the window's font colour on the window's background.
void StyleAsForm(QWidget& widget);

/// A grey push button with black text.
void StyleAsButton(QWidget& widget);

}  // namespace tobrin::window
