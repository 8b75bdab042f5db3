#pragma once

// The page "Ustawienia": every option of the program as a control at its place, with its
// default. The controls are the engine's Settings: every change is written through at once,
// so it applies from the next reader on.

#include <QWidget>

#include "presentation/settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace tobrin::window {

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    SettingsPage(Settings& settings, QWidget* parent = nullptr);

    /// Position change of LearnScroll: the learned-phrase length and its caption follow.
    void LearnScrollChange(int position);

    // "Sterowanie rozmową:"
    QGroupBox* GroupConversation;
    QCheckBox* CBUcz;
    QCheckBox* CBLosPytania;
    QCheckBox* CBin;
    QCheckBox* CBSelQu;
    QCheckBox* CBNext;
    QCheckBox* CBAkcent;
    QCheckBox* CBLos;
    QCheckBox* CBOg;
    QCheckBox* CheckBox7;
    QCheckBox* CBWait;
    QCheckBox* CBPrioryt;
    QCheckBox* CBCallBack;
    QLabel* LLength;
    QScrollBar* LearnScroll;

    // "Postac Tobrina:"
    QGroupBox* GroupCharacter;
    QLabel* Label2;
    QComboBox* CBChar;
    QCheckBox* CBShowTobrin;
    QCheckBox* CBPlaySound;
    QCheckBox* CBSynteza;
    QLabel* Label1;
    QLineEdit* EditTTS;

    // "Tobrin na GG:"
    QGroupBox* GroupMessenger;
    QLineEdit* GGNumer;
    QLineEdit* GGPass;
    QComboBox* GGState;
    QLineEdit* GGDescript;
    QCheckBox* CBStartConv;
    QLineEdit* StartConvNr;

    // "Wybrana postać:", where the character stands while this page is shown.
    QGroupBox* GBAgent;

private:
    QCheckBox* AddCheckBox(QGroupBox* group, const char* name, const QString& caption, bool checked, int left, int top,
                           bool Settings::*field = nullptr);
    QLineEdit* AddEdit(QGroupBox* group, const char* name, const QString& text, int left, int top, int width);
    QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, int left, int top);

    Settings& settings_;
};

}  // namespace tobrin::window
