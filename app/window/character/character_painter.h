#pragma once

// Draws our vector characters with QPainter.

#include <QImage>
#include <QPainter>

#include "presentation/character/character_model.h"
#include "presentation/character/character_pose.h"

namespace tobrin {

/// Paints the visible parts of model in pose, in canvas coordinates, on top of what the
/// painter's transform already holds.
void PaintCharacter(QPainter& painter, const CharacterModel& model, const Pose& pose);

/// Returns the character on a transparent image the size of its canvas.
QImage RenderCharacter(const CharacterModel& model, const Pose& pose);

}  // namespace tobrin
