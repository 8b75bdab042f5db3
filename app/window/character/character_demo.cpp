// tobrin-character-demo: a character standing on a backdrop of its own, speaking or thinking,
// for looking at the character windows on a real display (and for screenshots).
//   tobrin-character-demo [--character tobrin|al|lorka|wesmo] [--say TEXT] [--think TEXT]
//                         [--play ANIMATION] [--then CONTROL] [--quit-after MS]
//   tobrin-character-demo --sheet FILE.png     (every animation of every character, half way)

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <iostream>
#include <map>
#include <string>

#include "app/window/character/character_painter.h"
#include "app/window/character/desktop_character.h"
#include "presentation/character/character_library.h"
#include "text/codepage.h"

namespace {

// A window with a framed picture area and a group box at fixed places, the two controls a
// character can be sent to. Its gradient and grid show through wherever the character's windows
// are transparent.
class Backdrop : public QWidget {
public:
    Backdrop() {
        setWindowTitle("Tobrin: postać");
        resize(800, 560);
        image_ = new QLabel(this);
        image_->setGeometry(16, 16, 500, 420);
        image_->setFrameStyle(QFrame::Box);
        group_ = new QGroupBox(QString::fromUtf8("Wybrana postać:"), this);
        group_->setGeometry(544, 200, 241, 193);
    }
    std::optional<QRect> Control(const std::string& name) const {
        // The cast gives both branches the common type QWidget*. Names other than these two end up
        // as null and are reported as no rectangle.
        const QWidget* w = name == "Image1" ? static_cast<QWidget*>(image_) : name == "GBAgent" ? group_ : nullptr;
        if (!w) return std::nullopt;
        // Computed at each call in screen coordinates, so the answer stays right after the window
        // has been moved.
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(40, 90, 160));
        sky.setColorAt(1, QColor(170, 210, 240));
        p.fillRect(rect(), sky);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        for (int x = 0; x < width(); x += 24) p.drawLine(x, 0, x, height());
        for (int y = 0; y < height(); y += 24) p.drawLine(0, y, width(), y);
    }

private:
    // Both are children of this window, which deletes them.
    QLabel* image_;
    QGroupBox* group_;
};

// Writes a sheet: one row per character, one column per animation, each at half its length.
int WriteSheet(const QString& file) {
    const std::vector<std::string> names = {"tobrin", "al", "lorka", "wesmo"};
    tobrin::CharacterLibrary library(TOBRIN_CHARACTERS_SOURCE_DIR, std::cerr);
    const auto first = library.Find("tobrin.acs");
    if (!first) return 1;
    // The first character sets the layout for all: cells are as high as its canvas is wide, and
    // there is a column for each of its animations. What another character has beyond that falls
    // off the sheet.
    const int cell = first->width;
    const int columns = static_cast<int>(first->animations.size());
    QImage sheet(columns * cell, static_cast<int>(names.size()) * (cell + 14), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(210, 225, 240));
    QPainter p(&sheet);
    for (std::size_t row = 0; row < names.size(); ++row) {
        const auto model = library.Find(names[row] + ".acs");
        if (!model) return 1;
        int column = 0;
        for (const auto& [name, animation] : model->animations) {
            // Each row has 14 more pixels under the picture for the animation's name. With cells
            // of 128, the second row starts at 142.
            const QPoint at(column * cell, static_cast<int>(row) * (cell + 14));
            p.drawImage(at,
                        tobrin::RenderCharacter(*model, tobrin::PoseAt(*model, &animation, animation.durationMs / 2)));
            p.drawText(QRect(at + QPoint(0, cell), QSize(cell, 14)), Qt::AlignCenter, QString::fromStdString(name));
            ++column;
        }
    }
    return sheet.save(file) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::map<std::string, std::string> opt = {{"--character", "tobrin"}, {"--quit-after", "0"}};
    // Arguments are taken in pairs of option and value. A last one without a value is ignored, and
    // a repeated option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
    // Runs without any window, but still needs the QApplication above, because the captions are
    // drawn with fonts.
    if (opt.count("--sheet")) return WriteSheet(QString::fromStdString(opt["--sheet"]));

    Backdrop backdrop;
    backdrop.move(0, 0);
    backdrop.show();

    // The locator holds a reference to backdrop, which is declared earlier and therefore outlives
    // the character.
    auto character = tobrin::MakeDesktopCharacter([&backdrop](const std::string& c) { return backdrop.Control(c); },
                                                  nullptr, [] { std::cout << "click\n"; }, std::cerr);
    const std::string name = opt["--character"];
    // The requests below are made in this fixed order, whatever the order on the command line. The
    // timer that advances the character fires once app.exec() runs the event loop.
    character->Connect();
    character->Load(name, name + ".acs");
    character->Character(name);
    character->MoveToSideOfObject("Image1", 4);
    character->Show(false);
    character->SetTTSEngineID("");
    if (opt.count("--say")) character->Speak(tobrin::Utf8ToCp1250(opt["--say"]));
    if (opt.count("--think")) character->Think(tobrin::Utf8ToCp1250(opt["--think"]));
    if (opt.count("--play")) character->Play(opt["--play"]);
    if (opt.count("--then")) character->MoveToSideOfObject(opt["--then"], 4);

    // The default of 0 sets no timer, and the demo runs until its window is closed; 5000 ends it
    // after five seconds.
    if (const int ms = std::stoi(opt["--quit-after"]); ms > 0) QTimer::singleShot(ms, &app, &QApplication::quit);
    return app.exec();
}
