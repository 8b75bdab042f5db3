#pragma once

// A random source for tests: it hands out the draws it was given, in order, so a test can
// steer every branch; once they run out it falls back to a fixed-seed generator.

#include <deque>
#include <initializer_list>

#include "text/random_source.h"

namespace tobrin::test {

class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> draws) : draws_(draws) {}

    /// Queues further draws; each is returned as is by the next Rand or Random call
    /// (reduced into range for Random).
    void Queue(std::initializer_list<int> draws) { draws_.insert(draws_.end(), draws); }
    bool Exhausted() const { return draws_.empty(); }

    int Rand() override {
        if (draws_.empty()) return fallback_.Rand();
        const int d = draws_.front();
        draws_.pop_front();
        return d;
    }
    int Random(int n) override {
        if (n <= 0) return 0;
        if (draws_.empty()) return fallback_.Random(n);
        const int d = draws_.front();
        draws_.pop_front();
        return d % n;
    }
    void Reseed() override {}

private:
    std::deque<int> draws_;
    SeededRandom fallback_{12345};
};

}  // namespace tobrin::test
