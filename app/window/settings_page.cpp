/*
 * Builds the settings page from controls at fixed places and ties part of them to the engine's
 * Settings. The constructor creates the groups in turn through small Add helpers, which name,
 * place and style each control. A check box that is given a Settings member stores its default
 * there at once and then writes each toggle through; the scroll bar and the speech engine edit
 * have connections of their own. The page holds Settings by reference, so that object must outlive
 * it.
 */
#include "settings_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "app/window/engine_text.h"
#include "app/window/number_edit.h"
#include "app/window/window_style.h"

namespace tobrin::window {

namespace {

constexpr int kCheckBoxHeight = 17;
constexpr int kEditHeight = 21;

// The parent widget owns the group. Controls added to the group are placed relative to its top
// left corner, not to the page's.
QGroupBox* AddGroup(QWidget* parent, const char* name, const QString& caption, QRect place) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setGeometry(place);
    return group;
}

// The list starts on its first item, and nothing here connects it to Settings.
QComboBox* AddDropDown(QGroupBox* group, const char* name, const QStringList& items, QRect place) {
    auto* list = new QComboBox(group);
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(0);
    list->setGeometry(place);
    StyleAsEdit(*list);
    return list;
}

}  // namespace

// GroupConversation has to be assigned before the first AddCheckBox call, because that method
// compares its group with this member to choose a box's width.
SettingsPage::SettingsPage(Settings& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
    GroupConversation = AddGroup(this, "GroupConversation", "Sterowanie rozmową:", {8, 16, 257, 177});
    QGroupBox* g = GroupConversation;
    CBUcz = AddCheckBox(g, "CBUcz", "Ucz się z programu", false, 8, 19, &Settings::learn);
    CBLosPytania = AddCheckBox(g, "CBLosPytania", "Losowe pytania", false, 8, 43, &Settings::randomQuestions);
    CBin = AddCheckBox(g, "CBin", "Więcej myśli", true, 8, 67, &Settings::moreThoughts);
    CBSelQu = AddCheckBox(g, "CBSelQu", "Myśli programu", true, 8, 91, &Settings::botThoughts);
    // No Settings member is passed here, so toggling this box changes nothing in Settings; the
    // same holds for the other boxes created without one.
    CBNext = AddCheckBox(g, "CBNext", "Wybierz kolejną", true, 8, 118);
    CBAkcent = AddCheckBox(g, "CBAkcent", "Akcentuj odpowiedź", false, 8, 142);
    CBLos = AddCheckBox(g, "CBLos", "Wybieraj losowo", true, 128, 20, &Settings::randomChoice);
    CBOg = AddCheckBox(g, "CBOg", "Pisz z ogonkami", true, 128, 43, &Settings::polishLetters);
    CheckBox7 = AddCheckBox(g, "CheckBox7", "Pokazuj okno", false, 128, 67);
    CBWait = AddCheckBox(g, "CBWait", "Opóźnienie pisania", false, 128, 91, &Settings::typingDelay);
    CBPrioryt = AddCheckBox(g, "CBPrioryt", "Dłuższe odpowiedzi", false, 128, 118, &Settings::longerAnswers);
    CBCallBack = AddCheckBox(g, "CBCallBack", "Podtrzymuj rozmowę", true, 128, 142, &Settings::keepTalking);

    // Created before the scroll bar because LearnScrollChange writes its caption here. The empty
    // text is replaced further down.
    LLength = AddLabel(this, "LLength", "", 8, 208);
    LearnScroll = new QScrollBar(Qt::Horizontal, this);
    LearnScroll->setObjectName("LearnScroll");
    LearnScroll->setGeometry(8, 232, 257, 17);
    LearnScroll->setRange(0, 20);
    LearnScroll->setValue(7);
    StyleAsButton(*LearnScroll);
    connect(LearnScroll, &QScrollBar::valueChanged, this, &SettingsPage::LearnScrollChange);
    // Called by hand because setValue ran before the connection was made. Without this call the
    // label would stay empty and learnLength would not take the starting value 7.
    LearnScrollChange(LearnScroll->value());

    GroupCharacter = AddGroup(this, "GroupCharacter", "Postac Tobrina:", {280, 16, 249, 177});
    g = GroupCharacter;
    Label2 = AddLabel(g, "Label2", "Przemiana", 8, 21);
    CBChar = AddDropDown(g, "CBChar", {"tobrin", "tuvik", "lorka", "wesmo"}, {64, 19, 177, kEditHeight});
    // The list can't be used until other code enables it.
    CBChar->setEnabled(false);
    CBShowTobrin = AddCheckBox(g, "CBShowTobrin", "Pokazuj postac tobrina", true, 8, 48);
    CBPlaySound = AddCheckBox(g, "CBPlaySound", "Odtwarzaj dźwięki", false, 8, 72);
    CBSynteza = AddCheckBox(g, "CBSynteza", "Synteza mowy", true, 8, 96, &Settings::speech);
    Label1 = AddLabel(g, "Label1", "Voice Engine TTS:", 8, 120);
    // Unlike the check boxes, which overwrite their settings with a default, this edit starts from
    // the value already in Settings. The connection comes after the text is set, so only later
    // changes are written back.
    EditTTS = AddEdit(g, "EditTTS", FromEngine(settings_.ttsEngine), 8, 138, 233);
    connect(EditTTS, &QLineEdit::textChanged, this,
            [this](const QString& text) { settings_.ttsEngine = ToEngine(text); });

    GroupMessenger = AddGroup(this, "GroupMessenger", "Tobrin na GG:", {544, 16, 241, 177});
    g = GroupMessenger;
    AddLabel(g, "LabelNumber", "Numer gg", 8, 23);
    GGNumer = AddEdit(g, "GGNumer", "0", 72, 20, 161);
    MakeDigitsOnly(*GGNumer);
    AddLabel(g, "LabelPassword", "Haslo", 8, 49);
    GGPass = AddEdit(g, "GGPass", "", 72, 46, 161);
    GGPass->setEchoMode(QLineEdit::Password);
    GGPass->setStyleSheet("lineedit-password-character: 42");  // "*" for every character
    AddLabel(g, "LabelStatus", "Status", 8, 75);
    GGState = AddDropDown(g, "GGState", {"Dostępny", "Zaraz wracam", "Niewidoczny", "Niedostępny"},
                          {72, 72, 161, kEditHeight});
    AddLabel(g, "LabelDescription", "Opis", 8, 101);
    GGDescript = AddEdit(g, "GGDescript", "", 72, 98, 161);
    CBStartConv = AddCheckBox(g, "CBStartConv", "Zacznij rozmowę", false, 8, 128);
    // An explicitly hidden child stays hidden when the page is shown, so this box and the edit
    // below appear only after a show call of their own.
    CBStartConv->hide();
    StartConvNr = AddEdit(g, "StartConvNr", "0", 128, 126, 105);
    MakeDigitsOnly(*StartConvNr);
    StartConvNr->hide();

    GBAgent = AddGroup(this, "GBAgent", "Wybrana postać:", {544, 200, 241, 193});
}

// Stores the position as the learned-phrase length, 0 to 20 given the scroll bar's range, and
// rewrites the caption to match. LLength must already exist.
void SettingsPage::LearnScrollChange(int position) {
    settings_.learnLength = position;
    LLength->setText(QStringLiteral("Długość uczonych zwrotów: ") + QString::number(position));
    // The label is in no layout and keeps its old size when its text changes; without this, going
    // from "9" to "10" could cut off the last digit.
    LLength->adjustSize();
}

// Creates a check box and, when field is not null, binds it to that bool of Settings. A null field
// leaves a plain box whose state must be read from the widget.
QCheckBox* SettingsPage::AddCheckBox(QGroupBox* group, const char* name, const QString& caption, bool checked, int left,
                                     int top, bool Settings::*field) {
    auto* box = new QCheckBox(caption, group);
    box->setObjectName(name);
    // Set before the connection below, so the default does not arrive as a toggle; it is stored
    // directly instead.
    box->setChecked(checked);
    // The left column of the conversation group ends where the right one begins (its widest
    // caption needs that pixel too); elsewhere a box may use the whole group.
    const int right = group == GroupConversation && left < 128 ? 129 : group->width() - 8;
    // In the 257 wide conversation group a box at 8 gets 129 - 8 = 121 pixels, and one at 128 gets
    // 249 - 128 = 121. In the 249 wide character group a box at 8 gets 241 - 8 = 233.
    box->setGeometry(left, top, right - left, kCheckBoxHeight);
    if (field) {
        // This replaces whatever the member held before the page was built. The page's default
        // therefore wins over a value set earlier.
        settings_.*field = checked;
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) { settings_.*field = on; });
    }
    return box;
}

// The text goes in through the constructor, before a caller can connect to the edit, so the
// starting text triggers no handler.
QLineEdit* SettingsPage::AddEdit(QGroupBox* group, const char* name, const QString& text, int left, int top,
                                 int width) {
    auto* edit = new QLineEdit(text, group);
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, kEditHeight);
    StyleAsEdit(*edit);
    return edit;
}

QLabel* SettingsPage::AddLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(left, top);
    // Sizes the label to its caption, since no layout will do it.
    label->adjustSize();
    return label;
}

}  // namespace tobrin::window
