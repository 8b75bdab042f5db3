#pragma once

// The character's sound effects, made here from a few tones: a rising sweep when it shows,
// a falling one when it hides, two short blips for a gesture.

#include <cstdint>
#include <string>
#include <vector>

namespace tobrin {

/// Returns the mono 16-bit samples of effect name ("show", "hide" or "gesture") at
/// sampleRate, or nothing for any other name.
std::vector<std::int16_t> MakeSoundEffect(const std::string& name, int sampleRate);

}  // namespace tobrin
