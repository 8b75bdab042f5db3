/*
 * Draws random numbers from the high bits of one 32-bit engine, whose sequence restarts at each
 * Reseed when the seed is fixed.
 */
#include "random_source.h"

#include <chrono>

namespace tobrin {

SeededRandom::SeededRandom() : fixed_(false), seed_(0) { Reseed(); }

SeededRandom::SeededRandom(std::uint32_t seed) : fixed_(true), seed_(seed), engine_(seed) {}

int SeededRandom::Rand() { return static_cast<int>(engine_() >> 17); }

int SeededRandom::Random(int n) {
    if (n <= 0) return 0;
    const std::uint64_t draw31 = engine_() >> 1;
    // Scales the draw into range: n = 6 and draw31 = 2^30 give 3. The 64-bit product cannot
    // overflow.
    return static_cast<int>((draw31 * static_cast<std::uint64_t>(n)) >> 31);
}

void SeededRandom::Reseed() {
    if (!fixed_) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        seed_ = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    }
    engine_.seed(seed_);
}

}  // namespace tobrin
