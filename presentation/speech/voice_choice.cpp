/*
 * Turns a speech engine identifier into a voice name: one the catalog holds, or the Polish voice
 * as the fallback. The identifier is checked for its form and then looked up, and the chooser
 * remembers the unknown ones so that each is reported once.
 */
#include "voice_choice.h"

#include <algorithm>

#include "presentation/settings.h"

namespace tobrin {

namespace {

bool IsNamePart(const std::string& part) {
    return !part.empty() && part.size() <= 40 && std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// The identifier as it may appear on the progress output: printable ASCII only.
std::string Printable(const std::string& text) {
    std::string shown;
    for (char c : text) shown += (c >= ' ' && c <= '~') ? c : '?';
    return shown;
}

}  // namespace

bool IsCatalogVoice(const VoiceCatalog& catalog, const std::string& name) {
    const std::size_t plus = name.find('+');
    const std::string voice = name.substr(0, plus);
    if (!IsNamePart(voice) || !catalog.voices.contains(voice)) return false;
    if (plus == std::string::npos) return true;
    // The split is at the first "+", so a second one stays in the variant and "pl+f3+f3" fails
    // IsNamePart.
    const std::string variant = name.substr(plus + 1);
    return IsNamePart(variant) && catalog.variants.contains(variant);
}

VoiceChooser::VoiceChooser(VoiceCatalog catalog, std::ostream& progress)
    : catalog_(std::move(catalog)), progress_(progress) {}

std::optional<std::string> VoiceChooser::Choose(const std::string& engineId) {
    if (engineId.empty()) return std::nullopt;
    // Tested before the catalog because the braces in this identifier fail IsNamePart, which would
    // get it reported as unknown.
    if (engineId == kDefaultTtsEngine) return kPolishVoice;
    if (IsCatalogVoice(catalog_, engineId)) return engineId;
    if (reported_.insert(engineId).second) {
        progress_ << "mowa: nie znam glosu \"" << Printable(engineId) << "\", mowie glosem polskim\n" << std::flush;
    }
    return kPolishVoice;
}

}  // namespace tobrin
