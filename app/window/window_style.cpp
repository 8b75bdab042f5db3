#include "window_style.h"

#include <QFile>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include "app/window/font_strikes.h"

namespace tobrin::window {

namespace {

// The face's strikes, by the letter height they give: 13-pixel cells hold 11-pixel letters,
// 16-pixel cells 13-pixel letters.
int CellHeight(int characterHeight) {
    return characterHeight <= 11 ? 13 : 16;
}

bool LoadOnce() {
    QFile file(kBitmapFaceFile);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.readAll();
    if (QFontDatabase::addApplicationFontFromData(data) < 0) return false;
    for (int ppem : {16, 20}) {
        const auto variant =
            WithStrikeFirst(std::string_view(data.constData(), static_cast<std::size_t>(data.size())), ppem);
        if (variant) QFontDatabase::addApplicationFontFromData(QByteArray::fromStdString(*variant));
    }
    return true;
}

}  // namespace

bool LoadWindowFonts() {
    static const bool loaded = LoadOnce();
    return loaded;
}

QFont WindowFont(int characterHeight) {
    LoadWindowFonts();
    QFont font(kBitmapFaceFamily);
    font.setPixelSize(CellHeight(characterHeight));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

namespace {

// Gives widget one colour for its background roles and one for its text roles (the text
// colour only where enabled: a disabled control keeps the style's grey).
void Colour(QWidget& widget, std::initializer_list<QPalette::ColorRole> backgroundRoles, const QColor& background,
            std::initializer_list<QPalette::ColorRole> textRoles, const QColor& text) {
    QPalette palette = widget.palette();
    for (QPalette::ColorRole role : backgroundRoles) palette.setColor(role, background);
    for (QPalette::ColorRole role : textRoles) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
    }
    widget.setPalette(palette);
    widget.setFont(WindowFont(11));
}

}  // namespace

void StyleAsEdit(QWidget& widget) {
    Colour(widget, {QPalette::Base, QPalette::Button, QPalette::Window}, kSkyBlueColour,
           {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}, kEditTextColour);
}

void StyleAsForm(QWidget& widget) {
    Colour(widget, {QPalette::Window, QPalette::Button}, kFormColour, {QPalette::WindowText, QPalette::ButtonText},
           kSkyBlueColour);
}

void StyleAsButton(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Button, kButtonFaceColour);
    palette.setColor(QPalette::Window, kButtonFaceColour);
    palette.setColor(QPalette::ButtonText, Qt::black);
    widget.setPalette(palette);
}

}  // namespace tobrin::window
