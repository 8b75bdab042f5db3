/*
 * Turns each call on the character into one line of text and passes it to Record, which tells the
 * listener and then stores it. Nothing is shown or queued; the only other state is the last
 * position given to MoveToXY, which the getters return.
 */
#include "agent_character.h"

namespace tobrin {

namespace {

const char* Flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// The listener goes first because the move empties the string; while it runs, Calls() does not yet
// hold this line.
void RecordingCharacter::Record(std::string call) {
    if (listener_) listener_(call);
    calls_.push_back(std::move(call));
}

void RecordingCharacter::Connect() {
    Record("Connect");
}
void RecordingCharacter::Load(const std::string& name, const std::string& file) {
    Record("Load " + name + " " + file);
}
void RecordingCharacter::Character(const std::string& name) {
    Record("Character " + name);
}
void RecordingCharacter::UnloadAll() {
    Record("UnloadAll");
}
void RecordingCharacter::SetName(const std::string& name) {
    Record("SetName " + name);
}

// Leaves the remembered position as it was, so GetLeft and GetTop still answer with the last
// MoveToXY.
void RecordingCharacter::MoveToSideOfObject(const std::string& control, int side) {
    Record("MoveToSideOfObject " + control + " " + std::to_string(side));
}

void RecordingCharacter::MoveToXY(int x, int y, bool show) {
    // Stored before recording, so a listener that asks for the position gets the new one.
    left_ = x;
    top_ = y;
    Record("MoveToXY " + std::to_string(x) + " " + std::to_string(y) + " " + Flag(show));
}

// Reading the position is recorded like any other call. The answer is 0 before the first MoveToXY.
int RecordingCharacter::GetLeft() {
    Record("GetLeft");
    return left_;
}

int RecordingCharacter::GetTop() {
    Record("GetTop");
    return top_;
}

void RecordingCharacter::Show(bool fast) {
    Record(std::string("Show ") + Flag(fast));
}
void RecordingCharacter::Hide(bool fast) {
    Record(std::string("Hide ") + Flag(fast));
}
void RecordingCharacter::SetSoundEffectsOn(bool on) {
    Record(std::string("SetSoundEffectsOn ") + Flag(on));
}
void RecordingCharacter::SetTTSEngineID(const std::string& id) {
    Record("SetTTSEngineID " + id);
}
void RecordingCharacter::Speak(const std::string& text) {
    Record("Speak " + text);
}
void RecordingCharacter::Play(const std::string& animation) {
    Record("Play " + animation);
}
void RecordingCharacter::Think(const std::string& text) {
    Record("Think " + text);
}
void RecordingCharacter::Stop() {
    Record("Stop");
}

}  // namespace tobrin
