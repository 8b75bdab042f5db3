/*
 * Checks, without drawing anything, where PlaceTabCaption puts a tab's caption and which colour it
 * picks for active and inactive tabs.
 */
#include "app/window/tab_caption.h"

#include <gtest/gtest.h>

namespace tobrin::window {
namespace {

TEST(TabCaptionTest, ActiveCaptionIsWhiteAndTwoPixelsFurtherIn) {
    struct Case {
        TabRect tab;
        bool active;
        CaptionPlacement expected;
    };
    // For the tab at (63, 2) the inactive caption goes to (63 + 2, 2 + 2) = (65, 4); the active
    // one differs in x alone, 67.
    const Case cases[] = {
        {{0, 0, 60, 20}, false, {2, 2, kSkyBlue}},
        {{0, 0, 60, 20}, true, {4, 2, kWhite}},
        {{63, 2, 70, 18}, false, {65, 4, kSkyBlue}},
        {{63, 2, 70, 18}, true, {67, 4, kWhite}},
    };
    for (const Case& c : cases) {
        const CaptionPlacement place = PlaceTabCaption(c.tab, c.active);
        EXPECT_EQ(place.left, c.expected.left);
        EXPECT_EQ(place.top, c.expected.top);
        EXPECT_EQ(place.colour, c.expected.colour);
    }
}

TEST(TabCaptionTest, SkyBlueIsTheFrameworkColour) {
    EXPECT_EQ(kSkyBlue, (Rgb{166, 202, 240}));
}

}  // namespace
}  // namespace tobrin::window
