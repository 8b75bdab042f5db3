/*
 * Builds the conversation page from child widgets at fixed pixel places, without a layout, so the
 * places fit only the fixed size of the window around it. The page is the Qt parent of its widgets
 * and deletes them. Nothing here reacts to input: TFMain connects the buttons and filters the
 * events of Pisz and Memo.
 */
#include "conversation_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/window/window_style.h"

namespace tobrin::window {

namespace {

void StyleAsTranscriptText(QWidget& widget) {
    StyleAsEdit(widget);
    widget.setFont(WindowFont(13));
}

}  // namespace

ConversationPage::ConversationPage(QWidget* parent)
    : QWidget(parent),
      Memo(new QPlainTextEdit(this)),
      Pisz(new QLineEdit(QStringLiteral("Pisz"), this)),
      BPisz(new QPushButton(QStringLiteral("Wyślij"), this)),
      Button1(new QPushButton(QStringLiteral("Połącz z gg"), this)),
      Image1(new QLabel(this)) {
    // TFMain::ScreenRectOfControl finds controls by these object names, so a changed name is no
    // longer found.
    Memo->setObjectName("Memo");
    Memo->setGeometry(8, 8, 401, 321);
    Memo->setReadOnly(true);
    // setReadOnly resets the interaction flags, so selection by keyboard has to be added after it.
    Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo->setFocusPolicy(Qt::StrongFocus);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    StyleAsTranscriptText(*Memo);

    Pisz->setObjectName("Pisz");
    Pisz->setGeometry(8, 336, 777, 24);
    StyleAsTranscriptText(*Pisz);

    BPisz->setObjectName("BPisz");
    BPisz->setGeometry(704, 372, 81, 25);
    Button1->setObjectName("Button1");
    Button1->setGeometry(616, 372, 75, 25);
    for (QPushButton* button : {BPisz, Button1}) {
        StyleAsButton(*button);
        button->setAutoDefault(false);
    }

    Image1->setObjectName("Image1");
    Image1->setGeometry(416, 0, 369, 329);
    Image1->setPixmap(QPixmap(QStringLiteral(":/tobrin/backdrop.png")));

    // In creation order BPisz would come before Button1; the tab order follows their places from
    // left to right instead.
    setTabOrder(Memo, Pisz);
    setTabOrder(Pisz, Button1);
    setTabOrder(Button1, BPisz);
}

}  // namespace tobrin::window
