#pragma once

// Word and thought balloons: the character's words in a rounded box with a tail, its
// thoughts in a cloud trailing small bubbles.

#include <QFont>
#include <QImage>
#include <QString>
#include <string>

#include "presentation/character/character_view.h"

namespace tobrin {

/// Returns the engine's code page 1250 text as Unicode, Polish letters intact.
QString BalloonText(const std::string& cp1250);

/// The font the balloons are written in.
QFont BalloonFont();

/// Returns the balloon on a transparent image; its tail points down (the balloon stands
/// above the character) or up (below it), from the middle of the image's edge.
QImage RenderBalloon(BalloonKind kind, const QString& text, const QFont& font, bool tailDown);

}  // namespace tobrin
