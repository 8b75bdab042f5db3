#pragma once

// The page "Rozmowa": the transcript, the input line, the two buttons and the backdrop,
// each at its place on the page.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tobrin::window {

class ConversationPage : public QWidget {
    Q_OBJECT
public:
    explicit ConversationPage(QWidget* parent = nullptr);

    QPlainTextEdit* Memo;
    QLineEdit* Pisz;
    QPushButton* BPisz;
    QPushButton* Button1;
    QLabel* Image1;
};

}  // namespace tobrin::window
