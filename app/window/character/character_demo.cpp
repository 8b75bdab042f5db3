// tobrin-character-demo: a character standing on a backdrop of its own, speaking or thinking,
// for looking at the character windows on a real display (and for screenshots).
//   tobrin-character-demo [--character tobrin|al|lorka|wesmo] [--say TEXT] [--think TEXT]
//                         [--play ANIMATION] [--then CONTROL] [--quit-after MS]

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

#include "app/window/character/desktop_character.h"
#include "text/codepage.h"

namespace {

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
        const QWidget* w = name == "Image1" ? static_cast<QWidget*>(image_) : name == "GBAgent" ? group_ : nullptr;
        if (!w) return std::nullopt;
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
    QLabel* image_;
    QGroupBox* group_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::map<std::string, std::string> opt = {{"--character", "tobrin"}, {"--quit-after", "0"}};
    for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];

    Backdrop backdrop;
    backdrop.move(0, 0);
    backdrop.show();

    auto character = tobrin::MakeDesktopCharacter([&backdrop](const std::string& c) { return backdrop.Control(c); },
                                                  nullptr, [] { std::cout << "click\n"; }, std::cerr);
    const std::string name = opt["--character"];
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

    if (const int ms = std::stoi(opt["--quit-after"]); ms > 0) QTimer::singleShot(ms, &app, &QApplication::quit);
    return app.exec();
}
