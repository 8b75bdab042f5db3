#pragma once

// espeak-ng, the one synthesizer: its voices and speech synthesized into memory. espeak-ng
// keeps global state, so every call here takes one process-wide lock.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "presentation/speech/voice_choice.h"

namespace tobrin::speech {

inline constexpr int kSampleRate = 22050;

/// Starts espeak-ng once per process; returns an error text, empty when it is ready.
std::string StartEspeak();

/// Returns the voices and variants espeak-ng offers (after StartEspeak succeeded). Voices
/// that need an outside program (mbrola) are left out.
VoiceCatalog EspeakVoices();

/// Returns the language of the voice espeak-ng takes for voice, or "" when it takes none.
std::string EspeakVoiceLanguage(const std::string& voice);

/// Synthesizes utf8Text with voice (a name the catalog holds) into mono 16-bit samples at
/// kSampleRate; stops early, returning what it has, once stopped() returns true.
std::vector<std::int16_t> EspeakSynthesize(const std::string& utf8Text, const std::string& voice,
                                           const std::function<bool()>& stopped);

}  // namespace tobrin::speech
