/*
 * Joins the character service to Qt. A timer measures the time gone by and passes it to the
 * service, which works through the view; the view draws poses and balloons into two shaped
 * windows. Calls made on the desktop character go straight on to the service, which also receives
 * a source of models and a way to look up where a control is on the screen. Windows and timer
 * depend on the Qt event loop, so all of it belongs on the application's thread.
 */
#include "desktop_character.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/window/character/balloon_painter.h"
#include "app/window/character/character_painter.h"
#include "app/window/character/shaped_window.h"
#include "presentation/character/character_library.h"
#include "presentation/character/character_service.h"
#include "text/random_source.h"

namespace tobrin {

namespace {

constexpr int kTickMs = 40;
constexpr int kMaxStepMs = 200;  // a stalled window does not make the character jump ahead
// How many pixels the balloon reaches into the character's canvas, above or below.
constexpr int kBalloonOverlap = 6;

// Compares exactly, without a tolerance: a pose that differs in the slightest is drawn again, and
// only an identical one is skipped.
bool SamePose(const Pose& a, const Pose& b) {
    if (a.visible != b.visible || a.transforms.size() != b.transforms.size()) return false;
    for (std::size_t i = 0; i < a.transforms.size(); ++i) {
        const Affine &x = a.transforms[i], &y = b.transforms[i];
        if (x.a != y.a || x.b != y.b || x.c != y.c || x.d != y.d || x.e != y.e || x.f != y.f) return false;
    }
    return true;
}

class QtCharacterView : public CharacterView {
public:
    explicit QtCharacterView(std::function<void()> onClick) : character_(std::move(onClick)) {}

    void SetModel(std::shared_ptr<const CharacterModel> model) override {
        model_ = std::move(model);
        // Forgets the last pose, so that the new model is drawn even if its first pose equals the
        // old model's last one.
        last_ = Pose{};
    }
    void SetVisible(bool visible) override {
        character_.setVisible(visible);
        // kind_ stays as it was, but showing the character again does not bring the balloon back;
        // that takes another ShowBalloon.
        if (!visible) balloon_.hide();
    }
    void MoveTo(int left, int top) override {
        character_.move(left, top);
        PlaceBalloon();
    }
    void ShowPose(const Pose& pose) override {
        if (!model_ || SamePose(pose, last_)) return;
        last_ = pose;
        character_.SetImage(RenderCharacter(*model_, pose));
    }
    void ShowBalloon(BalloonKind kind, const std::string& text) override {
        kind_ = kind;
        if (kind == BalloonKind::None) {
            balloon_.hide();
            return;
        }
        const QString words = BalloonText(text);
        // Both directions are drawn at once, so that PlaceBalloon can switch between them while
        // the character moves without laying out the text again.
        above_ = RenderBalloon(kind, words, BalloonFont(), true);
        below_ = RenderBalloon(kind, words, BalloonFont(), false);
        // Placed before it is shown, so that it does not appear at its old position first.
        PlaceBalloon();
        balloon_.show();
        balloon_.raise();
    }

    QWidget* Character() { return &character_; }
    QWidget* Balloon() { return &balloon_; }

private:
    // Above the character where the screen has room, below it otherwise; kept on the screen.
    void PlaceBalloon() {
        if (kind_ == BalloonKind::None || !model_) return;
        const QPoint at = character_.pos();
        // The character's middle decides which screen counts when it stands across two. If the
        // middle is on none, the primary screen is used.
        QScreen* screen = QGuiApplication::screenAt(at + QPoint(model_->width / 2, model_->height / 2));
        if (!screen) screen = QGuiApplication::primaryScreen();
        const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
        // With a balloon 72 high and a screen starting at 0, a character at 100 gets it above (100
        // - 72 + 6 = 34), one at 50 below (-16).
        const bool above = at.y() - above_.height() + kBalloonOverlap >= room.top();
        const QImage& image = above ? above_ : below_;
        int x = at.x() + model_->width / 2 - image.width() / 2;
        // For a balloon wider than the screen the right limit would fall below the left one, which
        // std::clamp does not allow; the inner max makes them equal, and the balloon starts at the
        // left edge.
        x = std::clamp(x, room.left(), std::max(room.left(), room.right() - image.width()));
        const int y = above ? at.y() - image.height() + kBalloonOverlap : at.y() + model_->height - kBalloonOverlap;
        // Copies of a QImage share its cache key, so a mere move does not set the image again and
        // rebuild the window's mask.
        if (balloon_.Image().cacheKey() != image.cacheKey()) balloon_.SetImage(image);
        balloon_.move(x, y);
    }

    ShapedWindow character_;
    ShapedWindow balloon_;
    std::shared_ptr<const CharacterModel> model_;
    Pose last_;
    BalloonKind kind_ = BalloonKind::None;
    QImage above_, below_;  // the balloon with its tail down, and up
};

// A program run from the build tree takes the source tree's characters; an installed one
// those installed beside it.
std::vector<std::filesystem::path> CharacterDirectories() {
    const std::string exe = QCoreApplication::applicationDirPath().toStdString();
    const std::string buildTree = TOBRIN_BUILD_TREE;
    const std::filesystem::path installed = std::filesystem::path(exe) / ".." / "share" / "tobrin" / "characters";
    // rfind from position 0 can match only at the very start, which makes this a test for a
    // prefix.
    if (exe.rfind(buildTree, 0) == 0) return {TOBRIN_CHARACTERS_SOURCE_DIR, installed, TOBRIN_CHARACTERS_INSTALL_DIR};
    return {installed, TOBRIN_CHARACTERS_INSTALL_DIR, TOBRIN_CHARACTERS_SOURCE_DIR};
}

class QtDesktopCharacter : public DesktopCharacter {
public:
    QtDesktopCharacter(QtControlLocator locator, Speaker* speaker, std::function<void()> onClick,
                       std::ostream& progress)
        : view_(std::move(onClick)),
          service_(view_, speaker, random_, ScreenLocator(std::move(locator)), Characters(progress)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // restart() returns the time since the previous tick and begins the next measurement
            // in one step. A tick that comes after 1000 ms counts as 200.
            const int elapsed = static_cast<int>(clock_.restart());
            Advance(std::clamp(elapsed, 0, kMaxStepMs));
        });
        // The clock must be running before the first tick, since restart() needs a started one.
        clock_.start();
        timer_.start(kTickMs);
    }

    // Takes the time as given; the limit of kMaxStepMs is applied in the timer's handler alone.
    void Advance(int elapsedMs) override { service_.Tick(elapsedMs); }
    QWidget* CharacterWindow() override { return view_.Character(); }
    QWidget* BalloonWindow() override { return view_.Balloon(); }

    void Connect() override { service_.Connect(); }
    void Load(const std::string& name, const std::string& file) override { service_.Load(name, file); }
    void Character(const std::string& name) override { service_.Character(name); }
    void UnloadAll() override { service_.UnloadAll(); }
    void SetName(const std::string& name) override { service_.SetName(name); }
    void MoveToSideOfObject(const std::string& control, int side) override {
        service_.MoveToSideOfObject(control, side);
    }
    void MoveToXY(int x, int y, bool show) override { service_.MoveToXY(x, y, show); }
    int GetLeft() override { return service_.GetLeft(); }
    int GetTop() override { return service_.GetTop(); }
    void Show(bool fast) override { service_.Show(fast); }
    void Hide(bool fast) override { service_.Hide(fast); }
    void SetSoundEffectsOn(bool on) override { service_.SetSoundEffectsOn(on); }
    void SetTTSEngineID(const std::string& id) override { service_.SetTTSEngineID(id); }
    void Speak(const std::string& text) override { service_.Speak(text); }
    void Play(const std::string& animation) override { service_.Play(animation); }
    void Think(const std::string& text) override { service_.Think(text); }
    void Stop() override { service_.Stop(); }

private:
    static ControlLocator ScreenLocator(QtControlLocator locator) {
        return [locator = std::move(locator)](const std::string& control) -> std::optional<ScreenRect> {
            // An empty locator gives the same answer as an unknown control.
            const auto rect = locator ? locator(control) : std::nullopt;
            if (!rect) return std::nullopt;
            // Width and height are passed on rather than right(), which in a QRect is one less
            // than left plus width: 515 for a left of 16 and a width of 500.
            return ScreenRect{rect->left(), rect->top(), rect->width(), rect->height()};
        };
    }

    // Runs while service_ is being constructed and fills library_ on the way. Without a directory
    // library_ stays null, and the source returned is a default one that does not touch it.
    CharacterSource Characters(std::ostream& progress) {
        const auto dir = FindCharactersDirectory(CharacterDirectories());
        if (!dir) {
            progress << "no characters found (share/tobrin/characters)\n";
            return {};
        }
        library_ = std::make_unique<CharacterLibrary>(*dir, progress);
        return [this](const std::string& file) { return library_->Find(file); };
    }

    // The order of these members matters. service_ is built from random_ and view_, and its
    // construction assigns library_, so those three come first. timer_ comes after service_ and is
    // destroyed before it, so no tick can reach a service that is gone.
    SeededRandom random_;
    QtCharacterView view_;
    std::unique_ptr<CharacterLibrary> library_;
    CharacterService service_;
    QTimer timer_;
    QElapsedTimer clock_;
};

}  // namespace

std::unique_ptr<DesktopCharacter> MakeDesktopCharacter(QtControlLocator locator, Speaker* speaker,
                                                       std::function<void()> onClick, std::ostream& progress) {
    return std::make_unique<QtDesktopCharacter>(std::move(locator), speaker, std::move(onClick), progress);
}

}  // namespace tobrin
