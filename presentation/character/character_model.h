#pragma once

// A character of our own: vector parts drawn on a square canvas, and animations that move,
// turn, scale, show and hide those parts over time. Plain data; the window draws it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tobrin {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    bool none = true;  // no fill or no outline
};

enum class ShapeKind { Ellipse, Rect, Polygon, Line };

/// One shape in canvas coordinates. Ellipse: cx cy rx ry. Rect: x y w h radius.
/// Polygon: x y pairs, closed and filled. Line: x y pairs, an open stroked path.
struct Shape {
    ShapeKind kind = ShapeKind::Ellipse;
    std::vector<double> values;
    Color fill;
    Color stroke;
    double strokeWidth = 0;
};

/// A named part; its transforms turn and scale about its pivot and apply on top of its
/// parent's, so a hand goes where the arm goes.
struct Part {
    std::string name;
    int parent = -1;  // index of an earlier part, or -1
    double pivotX = 0, pivotY = 0;
    bool visible = true;  // at rest; props start hidden
    std::vector<Shape> shapes;
};

/// The state of one part at one moment of an animation. Fields not written are at rest.
struct PartKey {
    int timeMs = 0;
    double rotate = 0;  // degrees, clockwise on screen
    double dx = 0, dy = 0;
    double sx = 1, sy = 1;
    int visibility = 0;  // 0 keeps the earlier one, 1 shows, -1 hides
};

struct Track {
    int part = 0;
    std::vector<PartKey> keys;  // in time order
};

struct Animation {
    std::string name;
    int durationMs = 0;
    std::vector<Track> tracks;
};

struct CharacterModel {
    std::string name;
    int width = 0, height = 0;
    int talkPart = -1;        // the part that opens and closes while the character talks
    std::vector<Part> parts;  // in drawing order
    std::map<std::string, Animation> animations;

    const Animation* Find(const std::string& animation) const {
        auto it = animations.find(animation);
        return it == animations.end() ? nullptr : &it->second;
    }
};

}  // namespace tobrin
