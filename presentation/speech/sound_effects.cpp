/*
 * Builds an effect by appending swept tones and silence to one sample buffer, so the order of the
 * calls is the order heard. An unknown name leaves the buffer empty.
 */
#include "sound_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tobrin {

namespace {

constexpr double kLoudness = 0.35 * 32767;

// Appends a tone sweeping from one frequency to another, faded in and out so it does not click.
void AppendSweep(std::vector<std::int16_t>& samples, int sampleRate, double seconds, double fromHz, double toHz) {
    const int count = static_cast<int>(seconds * sampleRate);
    // At least 1, because the envelope divides by it even when the tone is only a few samples
    // long.
    const int fade = std::max(1, count / 10);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / count;
        // Summing the phase step by step keeps the wave continuous while the frequency moves.
        phase += 2 * std::numbers::pi * (fromHz + (toHz - fromHz) * t) / sampleRate;
        // With 2000 samples the fade is 200: the gain climbs to 1 at sample 200 and falls again
        // from sample 1800.
        const double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
        samples.push_back(static_cast<std::int16_t>(kLoudness * envelope * std::sin(phase)));
    }
}

void AppendSilence(std::vector<std::int16_t>& samples, int sampleRate, double seconds) {
    samples.insert(samples.end(), static_cast<std::size_t>(seconds * sampleRate), 0);
}

}  // namespace

std::vector<std::int16_t> MakeSoundEffect(const std::string& name, int sampleRate) {
    std::vector<std::int16_t> samples;
    if (sampleRate <= 0) return samples;
    if (name == "show") {
        AppendSweep(samples, sampleRate, 0.25, 440, 990);
    } else if (name == "hide") {
        AppendSweep(samples, sampleRate, 0.25, 990, 440);
    } else if (name == "gesture") {
        AppendSweep(samples, sampleRate, 0.06, 1320, 1320);
        AppendSilence(samples, sampleRate, 0.04);
        AppendSweep(samples, sampleRate, 0.06, 1760, 1760);
    }
    return samples;
}

}  // namespace tobrin
