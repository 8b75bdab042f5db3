#pragma once

// Where and in which colour a page tab's caption is written: the tab bar paints its own
// captions, the active one white and 2 pixels further in than the others.

namespace tobrin::window {

struct Rgb {
    int red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kSkyBlue{166, 202, 240};
inline constexpr Rgb kWhite{255, 255, 255};

struct TabRect {
    int left, top, width, height;
};

struct CaptionPlacement {
    int left, top;  // the top left corner of the caption's text cell
    Rgb colour;
};

CaptionPlacement PlaceTabCaption(const TabRect& tab, bool active);

}  // namespace tobrin::window
