#pragma once

// The character server of our own: the requests of the current character are queued and
// carried out one after another, advanced by Tick from the host's timer.

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "presentation/agent_character.h"
#include "presentation/character/character_view.h"
#include "presentation/speech/speaker.h"
#include "text/random_source.h"

namespace tobrin {

/// How long a move to a new place takes.
inline constexpr int kMoveMs = 1000;
/// How long a balloon of words that are not spoken stays, so that it can be read: grows with
/// the text.
int ReadingTimeMs(const std::string& text);
/// How long a balloon of spoken words stays at the least, however soon the words are out.
inline constexpr int kSpokenBalloonMs = 600;

class CharacterService : public AgentCharacter {
public:
    /// speaker may be null (no speech, no sound effects).
    CharacterService(CharacterView& view, Speaker* speaker, RandomSource& random, ControlLocator locator,
                     CharacterSource characters);

    /// Advances the current request (and starts the next ones) by elapsedMs.
    void Tick(int elapsedMs);
    /// Returns true while a request is queued or being carried out.
    bool Busy() const { return !queue_.empty(); }
    const std::string& Name() const { return name_; }

    void Connect() override {}
    void Load(const std::string& name, const std::string& file) override;
    void Character(const std::string& name) override;
    void UnloadAll() override;
    void SetName(const std::string& name) override { name_ = name; }
    void MoveToSideOfObject(const std::string& control, int side) override;
    void MoveToXY(int x, int y, bool show) override;
    int GetLeft() override { return left_; }
    int GetTop() override { return top_; }
    void Show(bool fast) override;
    void Hide(bool fast) override;
    void SetSoundEffectsOn(bool on) override { soundOn_ = on; }
    void SetTTSEngineID(const std::string& id) override { engineId_ = id; }
    void Speak(const std::string& text) override;
    void Play(const std::string& animation) override;
    void Think(const std::string& text) override;
    void Stop() override;

private:
    enum class Kind { Show, Hide, Play, Speak, Think, MoveToXY, MoveToControl };
    enum class Outcome { Done, Running, Requeued };

    struct Request {
        std::shared_ptr<const CharacterModel> model = {};  // the character it was asked of
        Kind kind = Kind::Show;
        std::string text = {};  // words, animation or control name
        std::string engineId = {};
        bool flag = false;  // Show/Hide: fast; MoveToXY: show
        int x = 0, y = 0;
        // While it runs:
        bool started = false;
        int elapsedMs = 0;
        int lengthMs = 0;
        const Animation* animation = nullptr;
        bool spoken = false;  // Speak: the words are being heard
        int fromX = 0, fromY = 0;
    };

    void Enqueue(Request r);
    bool Shows(const Request& r) const;
    Outcome Start(Request& r);
    Outcome StartMove(Request& r);
    bool Finished(const Request& r) const;
    void Update(Request& r);
    void Finish();
    void EndEarly(Request& r);
    void Effect(const std::string& name);
    void Place(int left, int top);
    void SetVisible(bool visible);
    void SwitchTo(std::shared_ptr<const CharacterModel> model);
    void LetGoOfTheOldCharacter();
    void Draw(std::shared_ptr<const CharacterModel> model);
    void Render();

    CharacterView& view_;
    Speaker* speaker_;
    RandomSource& random_;
    ControlLocator locator_;
    CharacterSource characters_;

    std::map<std::string, std::shared_ptr<const CharacterModel>> loaded_;
    std::shared_ptr<const CharacterModel> model_;  // the current character: new requests are its
    std::shared_ptr<const CharacterModel> drawn_;  // the one on the screen: the old one may still be leaving
    std::deque<Request> queue_;                    // the front is the one being carried out once started
    std::string name_;
    std::string engineId_;
    bool soundOn_ = false;
    bool visible_ = false;
    int left_ = 0, top_ = 0;
    long long clockMs_ = 0;
};

}  // namespace tobrin
