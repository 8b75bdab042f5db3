#pragma once

// The voice of the character: speech and its short sound effects. Implementations return at
// once and do their work elsewhere; the character polls Speaking() to know when the words
// are out.

#include <string>

namespace tobrin {

class Speaker {
public:
    virtual ~Speaker() = default;
    /// Starts speaking text (code page 1250) with the voice that engineId names and returns at
    /// once; "" means no speech. Replaces anything still being spoken.
    virtual void Speak(const std::string& text, const std::string& engineId) = 0;
    /// Returns true while words are being spoken.
    virtual bool Speaking() const = 0;
    /// Stops what is being spoken at once.
    virtual void Stop() = 0;
    /// Plays a short sound effect of our own: "show", "hide" or "gesture".
    virtual void PlayEffect(const std::string& name) = 0;
};

/// Speaks nothing: for hosts without speech, and for tests.
class SilentSpeaker : public Speaker {
public:
    void Speak(const std::string&, const std::string&) override {}
    bool Speaking() const override { return false; }
    void Stop() override {}
    void PlayEffect(const std::string&) override {}
};

}  // namespace tobrin
