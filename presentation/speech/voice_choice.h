#pragma once

// Which espeak-ng voice speaks for a speech engine identifier. The identifier comes from the
// settings page, so it is checked against the voices the synthesizer listed before it goes
// anywhere near it.

#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace tobrin {

inline constexpr const char* kPolishVoice = "pl";

/// The voices and variants a synthesizer offers, by the names it accepts.
struct VoiceCatalog {
    std::set<std::string> voices;    // "pl", "en-us", ...
    std::set<std::string> variants;  // "f3", "klatt", ... (written after a "+")
};

/// Returns whether name is a voice of catalog, with at most one "+variant" of it, and made
/// only of letters, digits, "-" and "_" around that "+".
bool IsCatalogVoice(const VoiceCatalog& catalog, const std::string& name);

/// Maps identifiers to voices and says once per identifier that an unknown one falls back to
/// the Polish voice.
class VoiceChooser {
public:
    VoiceChooser(VoiceCatalog catalog, std::ostream& progress);

    /// Returns the voice for engineId, or nothing when engineId is "" (no speech).
    std::optional<std::string> Choose(const std::string& engineId);

private:
    VoiceCatalog catalog_;
    std::ostream& progress_;
    std::set<std::string> reported_;
};

}  // namespace tobrin
