#pragma once

// The program's one source of random draws. Tests and the --seed option fix the seed, or
// inject a source of their own, so that a run can be reproduced.

#include <cstdint>
#include <random>

namespace tobrin {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// Returns a draw from 0 to 32767.
    virtual int Rand() = 0;
    /// Returns 0 for n of 0 or less, otherwise a draw from 0 to n - 1 taken from a 31-bit draw.
    virtual int Random(int n) = 0;
    /// Seeds the generator again (with the current time, or the fixed seed when one was given).
    virtual void Reseed() = 0;
};

/// The default source: a Mersenne twister seeded with the current time, or with a fixed seed.
class SeededRandom : public RandomSource {
public:
    /// Seeds with the current time at every Reseed.
    SeededRandom();
    /// Seeds with seed at construction and at every Reseed.
    explicit SeededRandom(std::uint32_t seed);

    int Rand() override;
    int Random(int n) override;
    void Reseed() override;

private:
    bool fixed_;
    std::uint32_t seed_;
    std::mt19937 engine_;
};

}  // namespace tobrin
