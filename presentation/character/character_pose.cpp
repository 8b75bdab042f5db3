/*
 * Works out where each part stands at one moment of an animation. Each track gives its part a
 * local turn, offset, scale and visibility; parts without a track keep their rest state. The local
 * values become a matrix about the part's pivot, which is then joined to the matrix of its parent.
 */
#include "character_pose.h"

#include <cmath>
#include <numbers>

namespace tobrin {

namespace {

struct Local {
    double rotate = 0, dx = 0, dy = 0, sx = 1, sy = 1;
};

// Eases in and out, so that a gesture starts and stops softly.
double Ease(double t) {
    return t * t * (3 - 2 * t);
}

Local Blend(const PartKey& from, const PartKey& to, double t) {
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return {mix(from.rotate, to.rotate), mix(from.dx, to.dx), mix(from.dy, to.dy), mix(from.sx, to.sx),
            mix(from.sy, to.sy)};
}

Local KeyLocal(const PartKey& key) {
    return {key.rotate, key.dx, key.dy, key.sx, key.sy};
}

// Holds the first key before its time and the last key after its own. Between keys at 0 and 400
// ms, time 100 is a quarter of the way, eased to 0.15625, so a turn from 0 to 40 degrees stands at
// 6.25. The track must have at least one key.
Local TrackLocal(const Track& track, int timeMs) {
    const auto& keys = track.keys;
    if (timeMs <= keys.front().timeMs) return KeyLocal(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (timeMs < keys[i].timeMs) {
            const double span = keys[i].timeMs - keys[i - 1].timeMs;
            return Blend(keys[i - 1], keys[i], Ease((timeMs - keys[i - 1].timeMs) / span));
        }
    }
    return KeyLocal(keys.back());
}

// Visibility switches at a key and is not blended. A key exactly at timeMs already counts, and
// keys with visibility 0 leave the earlier state.
bool TrackVisible(const Track& track, int timeMs, bool atRest) {
    bool visible = atRest;
    for (const PartKey& key : track.keys) {
        if (key.timeMs > timeMs) break;
        if (key.visibility != 0) visible = key.visibility > 0;
    }
    return visible;
}

// Translate to the pivot (plus the offset), turn, scale, translate back.
Affine LocalAffine(const Part& part, const Local& l) {
    const double rad = l.rotate * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * l.sx;
    m.b = sn * l.sx;
    m.c = -sn * l.sy;
    m.d = cs * l.sy;
    const double px = part.pivotX, py = part.pivotY;
    // The offsets are chosen so that the pivot itself lands on pivot plus (dx, dy), whatever the
    // turn and scale.
    m.e = px + l.dx - (m.a * px + m.c * py);
    m.f = py + l.dy - (m.b * px + m.d * py);
    return m;
}

}  // namespace

Affine Affine::Then(const Affine& inner) const {
    Affine m;
    m.a = a * inner.a + c * inner.b;
    m.b = b * inner.a + d * inner.b;
    m.c = a * inner.c + c * inner.d;
    m.d = b * inner.c + d * inner.d;
    m.e = a * inner.e + c * inner.f + e;
    m.f = b * inner.e + d * inner.f + f;
    return m;
}

Pose PoseAt(const CharacterModel& model, const Animation* animation, int timeMs, double talk) {
    const std::size_t n = model.parts.size();
    std::vector<Local> locals(n);
    std::vector<bool> own(n);
    for (std::size_t i = 0; i < n; ++i) own[i] = model.parts[i].visible;
    if (animation) {
        for (const Track& track : animation->tracks) {
            const auto i = static_cast<std::size_t>(track.part);
            locals[i] = TrackLocal(track, timeMs);
            own[i] = TrackVisible(track, timeMs, model.parts[i].visible);
        }
    }
    // Multiplies the height the track already set: by 0.4 when closed, by 1.6 when fully open. A
    // negative talk means not talking and changes nothing.
    if (talk >= 0 && model.talkPart >= 0) locals[static_cast<std::size_t>(model.talkPart)].sy *= 0.4 + 1.2 * talk;

    Pose pose;
    pose.transforms.resize(n);
    pose.visible.resize(n);
    // One pass is enough because a parent has a lower index than its children, so its transform
    // and visibility are final when they are read.
    for (std::size_t i = 0; i < n; ++i) {
        const Part& part = model.parts[i];
        const Affine local = LocalAffine(part, locals[i]);
        if (part.parent < 0) {
            pose.transforms[i] = local;
            pose.visible[i] = own[i];
        } else {
            const auto p = static_cast<std::size_t>(part.parent);
            pose.transforms[i] = pose.transforms[p].Then(local);
            pose.visible[i] = own[i] && pose.visible[p];
        }
    }
    return pose;
}

}  // namespace tobrin
