/*
 * Wraps espeak-ng's global state in functions that each take one lock, start the library if needed
 * and then use it. Synthesis is synchronous: the library calls Collect with pieces of sound while
 * espeak_Synth runs, and the samples are complete when it returns.
 */
#include "espeak_synth.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <mutex>

namespace tobrin::speech {

namespace {

// Not recursive: a function that holds it must call StartLocked, not StartEspeak, which would lock
// again.
std::mutex& EspeakLock() {
    static std::mutex lock;
    return lock;
}

// Points at locals and arguments of EspeakSynthesize, which outlive the synthesis because the call
// is synchronous.
struct Synthesis {
    std::vector<std::int16_t>* samples;
    const std::function<bool()>* stopped;
};

// user_data is the Synthesis given to espeak_Synth. wav is null in the closing call, which brings
// no sound.
int Collect(short* wav, int count, espeak_EVENT* events) {
    auto* synthesis = static_cast<Synthesis*>(events->user_data);
    if (wav && count > 0) synthesis->samples->insert(synthesis->samples->end(), wav, wav + count);
    return (*synthesis->stopped)() ? 1 : 0;  // 1 makes espeak-ng abandon the text
}

// Runs under EspeakLock.
std::string StartLocked() {
    // Without DONT_EXIT espeak-ng ends the whole process when its data is missing.
    static const std::string error = [] {
        // The static keeps the first result for the life of the process, so a failed start is not
        // tried again.
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate < 0) return std::string("espeak-ng nie znalazl swoich danych");
        // Outputs and effects are made for kSampleRate; another rate would play speech at the
        // wrong speed and pitch.
        if (rate != kSampleRate) return "espeak-ng daje " + std::to_string(rate) + " Hz";
        espeak_SetSynthCallback(Collect);
        return std::string();
    }();
    return error;
}

// The language codes of one voice: a priority byte, then a code, repeated; a zero ends them.
void AddLanguages(const char* languages, std::set<std::string>& names) {
    // The bytes 5 "pl" 0 5 "en" 0 0 give "pl" and "en": one step passes the priority, strlen plus
    // one passes the code and its zero.
    while (languages && *languages) {
        const char* code = languages + 1;
        names.insert(code);
        languages = code + std::strlen(code) + 1;
    }
}

}  // namespace

std::string StartEspeak() {
    std::lock_guard guard(EspeakLock());
    return StartLocked();
}

VoiceCatalog EspeakVoices() {
    std::lock_guard guard(EspeakLock());
    VoiceCatalog catalog;
    if (!StartLocked().empty()) return catalog;
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        const std::string identifier = (*voice)->identifier ? (*voice)->identifier : "";
        // Variants are left out here as well; they are collected separately below.
        if (identifier.starts_with("mb/") || identifier.starts_with("!v/")) continue;
        AddLanguages((*voice)->languages, catalog.voices);
    }
    espeak_VOICE variantsOnly{};
    variantsOnly.languages = "variant";
    for (const espeak_VOICE** variant = espeak_ListVoices(&variantsOnly); variant && *variant; ++variant) {
        const std::string identifier = (*variant)->identifier ? (*variant)->identifier : "";
        // Cuts off the three characters of the prefix: "!v/f2" becomes "f2".
        if (identifier.starts_with("!v/")) catalog.variants.insert(identifier.substr(3));
    }
    return catalog;
}

// Changes espeak-ng's current voice, which does not disturb speech, since EspeakSynthesize sets
// its own under the same lock.
std::string EspeakVoiceLanguage(const std::string& voice) {
    std::lock_guard guard(EspeakLock());
    if (!StartLocked().empty() || espeak_SetVoiceByName(voice.c_str()) != EE_OK) return "";
    const espeak_VOICE* current = espeak_GetCurrentVoice();
    if (!current || !current->languages) return "";
    // Depending on how the voice was found, its language may still carry its priority byte.
    const char* language = current->languages;
    while (*language > 0 && *language < ' ') ++language;
    return language;
}

std::vector<std::int16_t> EspeakSynthesize(const std::string& utf8Text, const std::string& voice,
                                           const std::function<bool()>& stopped) {
    std::lock_guard guard(EspeakLock());
    std::vector<std::int16_t> samples;
    // A voice that cannot be set gives no samples rather than an error.
    if (!StartLocked().empty() || espeak_SetVoiceByName(voice.c_str()) != EE_OK) return samples;
    Synthesis synthesis{&samples, &stopped};
    // The size counts the closing zero.
    espeak_Synth(utf8Text.c_str(), utf8Text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &synthesis);
    return samples;
}

}  // namespace tobrin::speech
