/*
 * Paints the characters into images and judges them by counting pixels, without comparing them
 * with stored pictures. A model comes from the library, PoseAt turns an animation and a time into
 * a pose, and RenderCharacter turns the pose into an image. The limits are deliberately loose
 * shares of the area, so redrawing a character slightly should not fail them.
 */
#include "app/window/character/character_painter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "presentation/character/character_library.h"
#include "support/character_animations.h"

namespace tobrin {
namespace {

const std::vector<std::string>& kAnimations = test::kCharacterAnimations;

constexpr int kCorner = 6;

// Counts a pixel as soon as its alpha is above 0, so faint edges count too. The area must lie
// inside the image. QRect's bottom and right are the last row and column inside it, hence "<=": a
// 6 by 6 corner gives 36 pixels.
int OpaquePixels(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// Reads b at the coordinates of a, so both must have the same size; the frame loop asserts that
// size before it calls this.
int DifferentPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

class CharacterFrames : public ::testing::TestWithParam<std::string> {};

// Every frame (every 100 ms) of every animation: the character is there, the corners are
// clear, and each animation shows something the rest pose does not.
TEST_P(CharacterFrames, EveryFrameShowsTheCharacterWithClearCorners) {
    std::ostringstream progress;
    CharacterLibrary library(TOBRIN_CHARACTERS_DIR, progress);
    const auto model = library.Find(GetParam() + ".acs");
    ASSERT_NE(model, nullptr) << progress.str();
    const QImage rest = RenderCharacter(*model, PoseAt(*model, model->Find("RestPose"), 0));
    const int restPixels = OpaquePixels(rest, rest.rect());
    EXPECT_GT(restPixels, 150 * 150 / 5);
    const int w = model->width, h = model->height;
    const std::vector<QRect> corners = {QRect(0, 0, kCorner, kCorner), QRect(w - kCorner, 0, kCorner, kCorner),
                                        QRect(0, h - kCorner, kCorner, kCorner),
                                        QRect(w - kCorner, h - kCorner, kCorner, kCorner)};
    for (const std::string& name : kAnimations) {
        SCOPED_TRACE(name);
        const Animation* animation = model->Find(name);
        ASSERT_NE(animation, nullptr);
        int mostChanged = 0;
        for (int t = 0; t <= animation->durationMs; t += 100) {
            SCOPED_TRACE(t);
            const QImage frame = RenderCharacter(*model, PoseAt(*model, animation, t));
            ASSERT_EQ(frame.size(), QSize(w, h));
            for (const QRect& corner : corners) EXPECT_EQ(OpaquePixels(frame, corner), 0);
            // Showing starts from a dot and hiding ends in one; every other frame is the whole figure.
            const bool growingOrShrinking = (name == "Show" && t < 500) || (name == "Hide" && t > 250);
            const int inside = OpaquePixels(frame, QRect(w / 4, h / 4, w / 2, h / 2));
            if (!growingOrShrinking) {
                // The middle half of the picture must be at least a third filled: for a 150 by 150
                // model more than 75 * 75 / 3 = 1875 pixels.
                EXPECT_GT(inside, (w / 2) * (h / 2) / 3);
            }
            // The largest difference over all frames counts, since single frames of an animation
            // may look like the rest pose.
            mostChanged = std::max(mostChanged, DifferentPixels(frame, rest));
        }
        if (name != "RestPose") {
            EXPECT_GT(mostChanged, 300) << "looks like the rest pose";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Four, CharacterFrames, ::testing::Values("tobrin", "al", "lorka", "wesmo"));

TEST(CharacterPainter, HiddenPartsAreNotPainted) {
    std::ostringstream progress;
    CharacterLibrary library(TOBRIN_CHARACTERS_DIR, progress);
    const auto model = library.Find("tobrin.acs");
    ASSERT_NE(model, nullptr);
    Pose pose = PoseAt(*model, nullptr, 0);
    const int all = OpaquePixels(RenderCharacter(*model, pose), QRect(0, 0, model->width, model->height));
    // The list keeps its length, one flag for each part, and only the values become false.
    pose.visible.assign(pose.visible.size(), false);
    EXPECT_EQ(OpaquePixels(RenderCharacter(*model, pose), QRect(0, 0, model->width, model->height)), 0);
    EXPECT_GT(all, 0);
}

}  // namespace
}  // namespace tobrin
