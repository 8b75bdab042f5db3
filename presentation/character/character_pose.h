#pragma once

// Where every part of a character stands at one moment: the pose the window draws.

#include <vector>

#include "presentation/character/character_model.h"

namespace tobrin {

/// x' = a x + c y + e, y' = b x + d y + f (the order of QTransform's m11 m12 m21 m22 dx dy).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Affine Then(const Affine& inner) const;  // this after inner: this * inner
    double X(double x, double y) const { return a * x + c * y + e; }
    double Y(double x, double y) const { return b * x + d * y + f; }
};

struct Pose {
    std::vector<Affine> transforms;  // one per part, canvas coordinates
    std::vector<bool> visible;       // one per part, a hidden parent hides its children
};

/// Returns the pose of animation at timeMs (held at its last key past its end); a null
/// animation gives the rest pose. talk, from 0 (closed) to 1 (open), opens the talking part.
Pose PoseAt(const CharacterModel& model, const Animation* animation, int timeMs, double talk = -1);

}  // namespace tobrin
