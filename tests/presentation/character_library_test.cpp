/*
 * Checks how the character library finds and loads characters, and whether the shipped characters
 * can be told apart. Names given by the engine are turned into file names, looked up in one
 * directory and loaded, with faults written to a progress stream. The checks on the shipped
 * characters sample each animation into poses and measure how far the poses lie from the rest pose
 * and from each other.
 */
#include "presentation/character/character_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "presentation/character/character_pose.h"
#include "support/character_animations.h"
#include "support/temp_dir.h"

namespace tobrin {
namespace {

using ::testing::HasSubstr;

const std::filesystem::path kShipped = std::filesystem::path(TOBRIN_DATA_DIR) / "characters";

const std::vector<std::string>& kAnimations = test::kCharacterAnimations;

TEST(CharacterLibrary, OurFileForTheEnginesName) {
    struct Case {
        std::string engine;
        std::optional<std::string> ours;
    };
    // Only the last component of a path counts, with either kind of slash, so "../../etc/x.acs"
    // cannot lead out of the directory. The name is put in lower case and its ending replaced. A
    // name that is empty before the ending, or that holds a space, gives no file.
    const std::vector<Case> cases = {
        {"tobrin.acs", "tobrin.chr"}, {"al.acs", "al.chr"},
        {"LORKA.ACS", "lorka.chr"},   {"C:\\agent\\wesmo.acs", "wesmo.chr"},
        {"../../etc/x.acs", "x.chr"}, {"", std::nullopt},
        {".acs", std::nullopt},       {"two words.acs", std::nullopt},
        {"..", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        EXPECT_EQ(OurCharacterFile(c.engine), c.ours);
    }
}

TEST(CharacterLibrary, FindsTheDirectoryThatHoldsTheCharacters) {
    test::TempDir empty;
    // The directories are tried in turn, and one without characters is passed over.
    EXPECT_EQ(FindCharactersDirectory({empty.Path(), kShipped}), kShipped);
    EXPECT_EQ(FindCharactersDirectory({empty.Path()}), std::nullopt);
}

TEST(CharacterLibrary, LoadsOnceAndReportsFaultyFiles) {
    test::TempDir dir;
    dir.Write("good.chr", "character good\nsize 10 10\npart root - 5 5\n");
    dir.Write("bad.chr", "character bad\nsize 10\n");
    std::ostringstream progress;
    CharacterLibrary library(dir.Path(), progress);
    const auto good = library.Find("good.acs");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->name, "good");
    // This compares pointers, so the second lookup has to return the very object loaded first,
    // whatever the case of the name.
    EXPECT_EQ(library.Find("GOOD.acs"), good);
    // A faulty or missing file gives null, not an exception; the reason goes to the progress
    // stream.
    EXPECT_EQ(library.Find("bad.acs"), nullptr);
    EXPECT_EQ(library.Find("missing.acs"), nullptr);
    EXPECT_THAT(progress.str(), HasSubstr("bad.chr:2: wrong number of values for \"size\"\n"));
    EXPECT_THAT(progress.str(), HasSubstr("missing.chr"));
}

// The largest distance any part's point moves between two poses, over the canvas corners
// of each part, and whether any part shows in one and not the other.
double Difference(const CharacterModel& m, const Pose& a, const Pose& b) {
    double most = 0;
    for (std::size_t i = 0; i < m.parts.size(); ++i) {
        // A part that shows in only one pose counts as 1000, far over the limit of 5 the callers
        // use. A part without shapes draws nothing, so its visibility does not count.
        if (a.visible[i] != b.visible[i] && !m.parts[i].shapes.empty()) return 1000;
        if (!a.visible[i]) continue;
        for (double x : {0.0, double(m.width)})
            for (double y : {0.0, double(m.height)}) {
                const double dx = a.transforms[i].X(x, y) - b.transforms[i].X(x, y);
                const double dy = a.transforms[i].Y(x, y) - b.transforms[i].Y(x, y);
                // The straight distance is what counts: 3 across and 4 down make 5, which the
                // callers' "greater than 5" still refuses.
                most = std::max(most, std::hypot(dx, dy));
            }
    }
    return most;
}

class ShippedCharacter : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedCharacter, HasEveryAnimationRecognisablyItsOwn) {
    std::ostringstream progress;
    CharacterLibrary library(kShipped, progress);
    const auto m = library.Find(GetParam() + ".acs");
    ASSERT_NE(m, nullptr) << progress.str();
    EXPECT_EQ(m->width, 150);
    EXPECT_GE(m->talkPart, 0);
    // Every animation is measured against this one pose, the start of RestPose.
    const Pose rest = PoseAt(*m, m->Find("RestPose"), 0);
    std::map<std::string, std::vector<Pose>> frames;
    for (const std::string& name : kAnimations) {
        SCOPED_TRACE(name);
        const Animation* a = m->Find(name);
        ASSERT_NE(a, nullptr);
        EXPECT_GE(a->durationMs, 1000);
        EXPECT_LE(a->durationMs, 2000);
        double most = 0;
        // Samples are 100 ms apart from 0 on, so index f stands for f * 100 ms in each animation
        // and equal indices can be compared.
        for (int t = 0; t <= a->durationMs; t += 100) {
            frames[name].push_back(PoseAt(*m, a, t));
            most = std::max(most, Difference(*m, frames[name].back(), rest));
        }
        // RestPose is compared with itself here, so no distance can be asked of it.
        if (name != "RestPose") {
            EXPECT_GT(most, 5) << "too close to the rest pose";
        }
    }
    // No two animations look alike: somewhere in their first second they part.
    for (std::size_t i = 0; i < kAnimations.size(); ++i)
        for (std::size_t j = i + 1; j < kAnimations.size(); ++j) {
            const auto& a = frames[kAnimations[i]];
            const auto& b = frames[kAnimations[j]];
            double most = 0;
            // Only the time both animations cover is compared: 1000 ms gives 11 samples and 2000
            // ms gives 21, so 11 pairs are looked at.
            for (std::size_t f = 0; f < std::min(a.size(), b.size()); ++f)
                most = std::max(most, Difference(*m, a[f], b[f]));
            EXPECT_GT(most, 5) << kAnimations[i] << " looks like " << kAnimations[j];
        }
}

INSTANTIATE_TEST_SUITE_P(Four, ShippedCharacter, ::testing::Values("tobrin", "al", "lorka", "wesmo"));

TEST(CharacterLibrary, TheFourCharactersAreDrawnDifferently) {
    std::ostringstream progress;
    CharacterLibrary library(kShipped, progress);
    // Each character becomes a string of its shapes' kinds and fill colours. Equal strings fall
    // together in the set, so four entries mean that no two are alike. Positions are left out: the
    // same shapes moved about would not count as different.
    std::set<std::string> looks;
    for (const char* name : {"tobrin", "al", "lorka", "wesmo"}) {
        const auto m = library.Find(std::string(name) + ".acs");
        ASSERT_NE(m, nullptr) << progress.str();
        std::ostringstream look;
        for (const Part& p : m->parts)
            for (const Shape& s : p.shapes) look << int(s.kind) << int(s.fill.r) << int(s.fill.g) << int(s.fill.b);
        looks.insert(look.str());
    }
    EXPECT_EQ(looks.size(), 4u);
}

}  // namespace
}  // namespace tobrin
