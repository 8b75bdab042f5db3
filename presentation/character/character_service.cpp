/*
 * Queues what a character is asked to do and carries it out one request at a time as Tick is
 * called, driving the view and the speaker. Public calls such as Speak and Play only add requests;
 * Tick then starts the front one, moves it on and takes it off when it is over. model_ is the
 * character new requests are meant for and drawn_ the one in the view; they differ while an old
 * character is still leaving. The service keeps its own copy of position and visibility, so Place
 * and SetVisible tell the view only about changes.
 */
#include "character_service.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace tobrin {

namespace {

constexpr int kReadBaseMs = 1000;
constexpr int kReadMsPerChar = 60;
constexpr int kReadMaxMs = 10000;
constexpr int kMouthCycleMs = 240;
// Limits how many requests one Tick handles, as those that end at once do not use up its time; the
// rest wait for the next Tick.
constexpr int kMaxStepsPerTick = 64;
constexpr int kCentreSide = 4;
const std::string kRestPose = "RestPose";

// Gestures that come with a sound effect when sound effects are on.
const std::set<std::string> kGesturesWithSound = {"DoMagic1", "GetAttention", "Greet", "Wave"};

// Splits at each bar and keeps empty pieces: "a|" gives "a" and "". The result has at least one
// element, which Speak relies on.
std::vector<std::string> Alternatives(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
        parts.push_back(text.substr(from, bar - from));
    parts.push_back(text.substr(from));
    return parts;
}

double Ease(double t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

int ReadingTimeMs(const std::string& text) {
    // Counted in long long so that a long text cannot overflow before the cap applies. 50 chars
    // give 4000 ms; from 150 on the cap of 10000 holds.
    const auto ms = kReadBaseMs + kReadMsPerChar * static_cast<long long>(text.size());
    return static_cast<int>(std::min<long long>(ms, kReadMaxMs));
}

// speaker may be null, and locator and characters may be empty; their uses test for that.
CharacterService::CharacterService(CharacterView& view, Speaker* speaker, RandomSource& random, ControlLocator locator,
                                   CharacterSource characters)
    : view_(view),
      speaker_(speaker),
      random_(random),
      locator_(std::move(locator)),
      characters_(std::move(characters)) {}

void CharacterService::Load(const std::string& name, const std::string& file) {
    // When the source returns null, a character loaded earlier under this name stays. Loading does
    // not switch to the new model; that takes a call to Character.
    if (auto model = characters_ ? characters_(file) : nullptr) loaded_[name] = std::move(model);
}

void CharacterService::Character(const std::string& name) {
    auto it = loaded_.find(name);
    // A name that was not loaded switches to no character at all.
    SwitchTo(it == loaded_.end() ? nullptr : it->second);
}

void CharacterService::UnloadAll() {
    loaded_.clear();
    SwitchTo(nullptr);
}

void CharacterService::SwitchTo(std::shared_ptr<const CharacterModel> model) {
    // Choosing the same model again must not clear the queue.
    if (model == model_) return;
    model_ = std::move(model);
    LetGoOfTheOldCharacter();
    if (queue_.empty()) Draw(model_);  // otherwise once the old one has left
}

// The old character breaks off what it does and forgets the rest, but a Hide asked of it
// is still carried out, so that it leaves with its hiding animation.
void CharacterService::LetGoOfTheOldCharacter() {
    if (queue_.empty()) return;
    Request& front = queue_.front();
    // A Hide already under way is not broken off; it keeps its elapsed time and goes on from
    // there.
    if (front.started && front.kind != Kind::Hide) EndEarly(front);
    const auto hide = std::find_if(queue_.begin(), queue_.end(), [](const Request& r) { return r.kind == Kind::Hide; });
    if (hide == queue_.end() || !visible_) {
        queue_.clear();
        return;
    }
    // Moved out first, because clear destroys the request that hide points to.
    Request leaving = std::move(*hide);
    queue_.clear();
    queue_.push_back(std::move(leaving));
}

void CharacterService::Draw(std::shared_ptr<const CharacterModel> model) {
    if (model == drawn_) return;
    // The old character is hidden before the change, so the new one stays unseen until a request
    // shows it.
    SetVisible(false);
    drawn_ = std::move(model);
    view_.SetModel(drawn_);
    if (drawn_) view_.MoveTo(left_, top_);
}

void CharacterService::MoveToSideOfObject(const std::string& control, int side) {
    if (side != kCentreSide) return;  // the only side the program uses
    Enqueue({.kind = Kind::MoveToControl, .text = control});
}

void CharacterService::MoveToXY(int x, int y, bool show) {
    Enqueue({.kind = Kind::MoveToXY, .flag = show, .x = x, .y = y});
}

void CharacterService::Show(bool fast) {
    Enqueue({.kind = Kind::Show, .flag = fast});
}

void CharacterService::Hide(bool fast) {
    Enqueue({.kind = Kind::Hide, .flag = fast});
}

void CharacterService::Speak(const std::string& text) {
    const std::vector<std::string> alternatives = Alternatives(text);
    const int count = static_cast<int>(alternatives.size());
    // With a single text no random number is drawn. Otherwise Random(count) has to give 0 to count
    // - 1, as its result is used as an index.
    const std::string& chosen =
        count == 1 ? alternatives[0] : alternatives[static_cast<std::size_t>(random_.Random(count))];
    if (chosen.empty()) return;  // an empty text is refused
    Enqueue({.kind = Kind::Speak, .text = chosen, .engineId = engineId_});
}

void CharacterService::Play(const std::string& animation) {
    // Checks model_, the character the request is meant for, which need not be the one drawn yet.
    if (!model_ || !model_->Find(animation)) return;  // unknown animations do nothing
    Enqueue({.kind = Kind::Play, .text = animation});
}

void CharacterService::Think(const std::string& text) {
    Enqueue({.kind = Kind::Think, .text = text});
}

// Takes back only the request added last; those before it still run. Only the front request can
// have been started, so a started last one is also the only one.
void CharacterService::Stop() {
    if (queue_.empty() || queue_.back().model != model_) return;  // a character that left is not stopped
    Request& last = queue_.back();
    if (last.started) EndEarly(last);
    queue_.pop_back();
    Play(kRestPose);
}

void CharacterService::Enqueue(Request r) {
    if (!model_) return;  // no character loaded
    // The request keeps the model of the moment it was made, so Tick draws the right character for
    // it even after a switch.
    r.model = model_;
    queue_.push_back(std::move(r));
}

// Tells whether a request needs the character to be on screen; a hidden one is shown for it first.
bool CharacterService::Shows(const Request& r) const {
    switch (r.kind) {
        case Kind::Play:
        case Kind::Speak:
        case Kind::Think:
        case Kind::MoveToControl:
            return true;
        case Kind::MoveToXY:
            return r.flag;
        default:
            return false;
    }
}

// The elapsed time goes to one request only. If a request of 400 ms stands at 350 and 100 ms pass,
// it ends and the next one starts in the same call at 0; the 50 ms left over are dropped.
void CharacterService::Tick(int elapsedMs) {
    clockMs_ += elapsedMs;
    bool consumed = false;
    for (int step = 0; step < kMaxStepsPerTick && !queue_.empty(); ++step) {
        Request& front = queue_.front();
        // Has to come before Start, which uses drawn_ without a test. A queued request has a
        // model, because Enqueue refuses one while there is none.
        Draw(front.model);
        if (!front.started) {
            front.started = true;
            const Outcome outcome = Start(front);
            if (outcome == Outcome::Done) {
                Finish();
                continue;
            }
            // The request may be off the queue by now, so front must not be used again; the next
            // round takes the new front.
            if (outcome == Outcome::Requeued) continue;
        }
        if (consumed) break;
        consumed = true;
        Request& running = queue_.front();
        running.elapsedMs += elapsedMs;
        Update(running);
        if (!Finished(running)) break;
        Finish();
    }
    if (queue_.empty()) Draw(model_);
    Render();
}

// Begins a request and sets how long it lasts. Done means there is nothing to wait for, and Tick
// then calls Finish at once.
CharacterService::Outcome CharacterService::Start(Request& r) {
    if (r.kind == Kind::MoveToXY || r.kind == Kind::MoveToControl) return StartMove(r);
    if (Shows(r) && !visible_) {
        // Shown first, with the showing animation, then carried out.
        r.started = false;
        queue_.push_front({.model = r.model, .kind = Kind::Show});
        return Outcome::Requeued;
    }
    // An animation the character lacks gives length 0, so a request that depends on it alone ends
    // at once.
    auto play = [&](const std::string& name) {
        r.animation = drawn_->Find(name);
        r.lengthMs = r.animation ? r.animation->durationMs : 0;
    };
    switch (r.kind) {
        case Kind::Show:
            if (visible_) return Outcome::Done;
            SetVisible(true);
            Effect("show");
            if (r.flag) return Outcome::Done;
            play("Show");
            break;
        case Kind::Hide:
            if (!visible_) return Outcome::Done;
            Effect("hide");
            // The character stays visible while the animation plays; Finish hides it afterwards. A
            // fast Hide has length 0 and reaches Finish straight away.
            if (!r.flag) play("Hide");
            break;
        case Kind::Play:
            play(r.text);
            if (!r.animation) return Outcome::Done;
            if (kGesturesWithSound.count(r.text)) Effect("gesture");
            break;
        case Kind::Speak:
            view_.ShowBalloon(BalloonKind::Word, r.text);
            if (speaker_) speaker_->Speak(r.text, r.engineId);
            // Words being heard end the balloon when they are out; words that are not (no speech
            // asked for, no sound device) leave it to be read.
            r.spoken = speaker_ && speaker_->Speaking();
            r.lengthMs = r.spoken ? kSpokenBalloonMs : ReadingTimeMs(r.text);
            break;
        case Kind::Think:
            play("Think");
            if (!r.text.empty()) view_.ShowBalloon(BalloonKind::Thought, r.text);
            // Lasts as long as the longer of the two: an animation of 2000 ms with 20 chars to
            // read (2200 ms) takes 2200. An empty text leaves only the animation.
            r.lengthMs = std::max(r.lengthMs, r.text.empty() ? 0 : ReadingTimeMs(r.text));
            break;
        default:
            break;
    }
    return r.lengthMs > 0 ? Outcome::Running : Outcome::Done;
}

CharacterService::Outcome CharacterService::StartMove(Request& r) {
    int x = r.x, y = r.y;
    if (r.kind == Kind::MoveToControl) {
        // A control that cannot be located drops the move, and the character stays where it is.
        const auto rect = locator_ ? locator_(r.text) : std::nullopt;
        if (!rect) return Outcome::Done;
        // Centres the character on the control: left 100 and width 60 with a character 200 wide
        // give 100 + 30 - 100 = 30. The target is stored in the request because Update reads it
        // there.
        x = rect->left + rect->width / 2 - drawn_->width / 2;
        y = rect->top + rect->height / 2 - drawn_->height / 2;
        r.x = x;
        r.y = y;
    }
    if (!visible_) {
        // Nobody sees a hidden character travel: it goes straight there.
        Place(x, y);
        if (!Shows(r)) return Outcome::Done;
        // Place has already done the whole move, so the Show replaces the request instead of going
        // before it. It is built before pop_front, which destroys r.
        Request show{.model = r.model, .kind = Kind::Show};
        queue_.pop_front();
        queue_.push_front(std::move(show));
        return Outcome::Requeued;
    }
    if (x == left_ && y == top_) return Outcome::Done;
    // The start point is fixed here, since Update works out each step from it and not from the
    // current position.
    r.fromX = left_;
    r.fromY = top_;
    r.lengthMs = kMoveMs;
    return Outcome::Running;
}

bool CharacterService::Finished(const Request& r) const {
    // The rest pose is what the character does while it waits: it gives way to any request.
    if (r.kind == Kind::Play && r.text == kRestPose && queue_.size() > 1) return true;
    if (r.elapsedMs < r.lengthMs) return false;
    // Spoken words end only when their set length is over and the speaker is silent. r.spoken is
    // set only when there is a speaker, so the pointer is not null here.
    if (r.kind == Kind::Speak && r.spoken && speaker_->Speaking()) return false;
    return true;
}

void CharacterService::Update(Request& r) {
    if (r.kind != Kind::MoveToXY && r.kind != Kind::MoveToControl) return;
    // The elapsed time can pass the length on the last step; the limit of 1 makes the move end
    // exactly on its target.
    const double t = Ease(std::min(1.0, static_cast<double>(r.elapsedMs) / r.lengthMs));
    Place(static_cast<int>(std::lround(r.fromX + (r.x - r.fromX) * t)),
          static_cast<int>(std::lround(r.fromY + (r.y - r.fromY) * t)));
}

// Ends the front request and takes it off the queue.
void CharacterService::Finish() {
    // Moved to a local, as pop_front destroys the element and its kind and model are still needed.
    Request r = std::move(queue_.front());
    queue_.pop_front();
    switch (r.kind) {
        case Kind::Hide:
            SetVisible(false);
            break;
        case Kind::Speak:
            view_.ShowBalloon(BalloonKind::None, "");
            break;
        case Kind::Think:
            view_.ShowBalloon(BalloonKind::None, "");
            // Goes in front of the waiting requests, yet does not hold them up: Finished ends a
            // rest pose as soon as another request is behind it.
            if (drawn_->Find(kRestPose)) queue_.push_front({.model = r.model, .kind = Kind::Play, .text = kRestPose});
            break;
        default:
            break;
    }
}

// Breaks off a request that is being carried out, where it stands.
void CharacterService::EndEarly(Request& r) {
    // Only these two kinds have a balloon or speech to end. The request stays in the queue; the
    // caller removes it.
    if (r.kind == Kind::Speak || r.kind == Kind::Think) {
        if (r.kind == Kind::Speak && speaker_) speaker_->Stop();
        view_.ShowBalloon(BalloonKind::None, "");
    }
}

void CharacterService::Effect(const std::string& name) {
    if (soundOn_ && speaker_) speaker_->PlayEffect(name);
}

void CharacterService::Place(int left, int top) {
    if (left == left_ && top == top_) return;
    left_ = left;
    top_ = top;
    view_.MoveTo(left, top);
}

void CharacterService::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    view_.SetVisible(visible);
}

void CharacterService::Render() {
    if (!drawn_ || !visible_) return;
    const Animation* animation = nullptr;
    int at = 0;
    double talk = -1;
    // A front request not yet started, as when Tick reached its step limit, is not drawn; the rest
    // pose is shown instead.
    if (!queue_.empty() && queue_.front().started) {
        const Request& r = queue_.front();
        animation = r.animation;
        at = r.elapsedMs;
        if (r.kind == Kind::Speak) {
            // One opening and closing takes 240 ms: half open at 0, fully open at 60, closed at
            // 180.
            const double phase = 2 * std::numbers::pi * r.elapsedMs / kMouthCycleMs;
            talk = 0.5 + 0.5 * std::sin(phase);
        }
    }
    // Also reached during speech and moves, which have no animation of their own. If the character
    // has no rest pose either, PoseAt gets null and uses the parts as defined.
    if (!animation) {
        // At rest the rest pose goes round.
        animation = drawn_->Find(kRestPose);
        // The service clock runs on through all requests, so the rest pose does not start over
        // after each one. The parser requires a duration of at least 1, so the remainder is
        // defined.
        if (animation) at = static_cast<int>(clockMs_ % animation->durationMs);
    }
    view_.ShowPose(PoseAt(*drawn_, animation, at, talk));
}

}  // namespace tobrin
