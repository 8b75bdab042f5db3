/*
 * Computes a caption's place and colour: a tab at (10, 0) gives (12, 2), or (14, 2) when active.
 */
#include "tab_caption.h"

namespace tobrin::window {

CaptionPlacement PlaceTabCaption(const TabRect& tab, bool active) {
    const int shift = active ? 2 : 0;
    return {tab.left + shift + 2, tab.top + 2, active ? kWhite : kSkyBlue};
}

}  // namespace tobrin::window
