/*
 * Checks the generated effects by measuring their samples instead of comparing them with stored
 * sounds. Each test calls MakeSoundEffect anew and looks at length, loudness, end points or pitch.
 * Pitch is compared between the first and last quarter of an effect, through a count of zero
 * crossings.
 */
#include "presentation/speech/sound_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/wav_reader.h"

namespace tobrin {
namespace {

constexpr int kRate = 22050;

// The frequency heard in a stretch of samples, from how often it crosses zero.
double ZeroCrossingHz(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < from + count; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    }
    // A full wave crosses zero twice, hence the halving. 100 crossings in 2205 samples at 22050 Hz
    // are 50 waves in 0.1 s, so 500 Hz.
    return crossings / 2.0 * kRate / static_cast<double>(count);
}

TEST(SoundEffectsTest, EachEffectIsShortAudibleAndUnclipped) {
    for (const char* name : {"show", "hide", "gesture"}) {
        const std::vector<std::int16_t> samples = MakeSoundEffect(name, kRate);
        // At 22050 Hz the two bounds are 1102 and 11025 samples, both exclusive.
        EXPECT_GT(samples.size(), kRate / 20u) << name;  // longer than 50 ms
        EXPECT_LT(samples.size(), kRate / 2u) << name;   // shorter than half a second
        EXPECT_GT(test::Rms(samples), 2000) << name;
        EXPECT_LT(test::Peak(samples), 32767) << name;
        // Faded in and out: no click at either end.
        EXPECT_LT(std::abs(samples.front()), 500) << name;
        EXPECT_LT(std::abs(samples.back()), 500) << name;
    }
}

TEST(SoundEffectsTest, ShowRisesHideFallsAndTheEffectsDiffer) {
    const auto show = MakeSoundEffect("show", kRate);
    const auto hide = MakeSoundEffect("hide", kRate);
    // Taken from show alone, so hide must have at least this many samples for both of its
    // stretches to stay within the vector.
    const std::size_t part = show.size() / 4;
    EXPECT_LT(ZeroCrossingHz(show, 0, part), ZeroCrossingHz(show, show.size() - part, part));
    EXPECT_GT(ZeroCrossingHz(hide, 0, part), ZeroCrossingHz(hide, hide.size() - part, part));
    EXPECT_NE(show, hide);
    EXPECT_NE(MakeSoundEffect("gesture", kRate), show);
}

TEST(SoundEffectsTest, UnknownNameOrRateGivesNothing) {
    EXPECT_THAT(MakeSoundEffect("Wave", kRate), ::testing::IsEmpty());
    EXPECT_THAT(MakeSoundEffect("", kRate), ::testing::IsEmpty());
    EXPECT_THAT(MakeSoundEffect("show", 0), ::testing::IsEmpty());
}

TEST(SoundEffectsTest, LengthFollowsTheSampleRate) {
    for (const char* name : {"show", "hide", "gesture"}) {
        const double once = static_cast<double>(MakeSoundEffect(name, kRate).size());
        // Rounding to whole samples may differ between the two rates, hence the margin of 3
        // samples.
        EXPECT_NEAR(static_cast<double>(MakeSoundEffect(name, 2 * kRate).size()), 2 * once, 3) << name;
    }
}

}  // namespace
}  // namespace tobrin
