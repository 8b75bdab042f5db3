#pragma once

// The animated character and the server that holds it. Every call returns at once and
// reports nothing; the server queues a character's requests and carries them out in order.

#include <functional>
#include <string>
#include <vector>

namespace tobrin {

class AgentCharacter {
public:
    virtual ~AgentCharacter() = default;

    // The server.
    virtual void Connect() = 0;
    /// Loads a character from a character file under name.
    virtual void Load(const std::string& name, const std::string& file) = 0;
    /// Makes the character loaded under name the current one; the calls below address it.
    virtual void Character(const std::string& name) = 0;
    virtual void UnloadAll() = 0;

    // The current character.
    virtual void SetName(const std::string& name) = 0;
    /// Shows the character and moves it beside a control; side 4 centres it on the control.
    virtual void MoveToSideOfObject(const std::string& control, int side) = 0;
    virtual void MoveToXY(int x, int y, bool show) = 0;
    virtual int GetLeft() = 0;
    virtual int GetTop() = 0;
    /// Makes the character visible; fast skips the showing animation.
    virtual void Show(bool fast) = 0;
    virtual void Hide(bool fast) = 0;
    virtual void SetSoundEffectsOn(bool on) = 0;
    /// Chooses the speech engine for later Speak calls; "" for none.
    virtual void SetTTSEngineID(const std::string& id) = 0;
    /// Speaks text in a word balloon; alternatives separated by "|" are chosen among at random.
    virtual void Speak(const std::string& text) = 0;
    virtual void Play(const std::string& animation) = 0;
    /// Plays "Think" and shows text in a thought balloon.
    virtual void Think(const std::string& text) = 0;
    /// Stops the most recent request.
    virtual void Stop() = 0;
};

/// A character that only records its calls, one line each ("Play Pleased", "Speak  czesc":
/// the operation, a blank, its arguments separated by blanks). It stands in for the server
/// in tests and in the terminal front end.
class RecordingCharacter : public AgentCharacter {
public:
    using Listener = std::function<void(const std::string& call)>;

    /// listener, when given, receives every call line as it is recorded.
    explicit RecordingCharacter(Listener listener = {}) : listener_(std::move(listener)) {}

    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    void Connect() override;
    void Load(const std::string& name, const std::string& file) override;
    void Character(const std::string& name) override;
    void UnloadAll() override;
    void SetName(const std::string& name) override;
    void MoveToSideOfObject(const std::string& control, int side) override;
    void MoveToXY(int x, int y, bool show) override;
    int GetLeft() override;
    int GetTop() override;
    void Show(bool fast) override;
    void Hide(bool fast) override;
    void SetSoundEffectsOn(bool on) override;
    void SetTTSEngineID(const std::string& id) override;
    void Speak(const std::string& text) override;
    void Play(const std::string& animation) override;
    void Think(const std::string& text) override;
    void Stop() override;

private:
    void Record(std::string call);

    Listener listener_;
    std::vector<std::string> calls_;
    int left_ = 0;
    int top_ = 0;
};

}  // namespace tobrin
