// The page "Ustawienia": every control with its caption, default and place, the settings
// they are, the learned-phrase length, the digits-only edits, the character list and the
// transcript's font dialog.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

#include "window_fixture.h"

namespace tobrin::window::test {

namespace {

// Searches the page at any depth by object name, so the controls' object names must stay as the
// tests spell them. The window has to be open, and the result is null when no widget has the name.
QWidget* Control(WindowFixture& f, const QString& name) {
    return f.window->TabSheet2->findChild<QWidget*>(name);
}

}  // namespace

// Each test opens a window of its own, so it starts from the defaults and can change any control
// freely.
class SettingsPageTest : public QObject {
    Q_OBJECT
private slots:
    // Size hints depend on the style, so the checks that captions fit need the same one on every
    // desktop.
    void initTestCase() { QApplication::setStyle("Fusion"); }

    // The place is measured from the top left corner of the group, not of the page. An empty point
    // marks a box that must be hidden, so a visible box at exactly (0, 0) could not be told apart
    // from that.
    void CheckBoxDefaultsCaptionsAndPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QPoint>("place");
        const QString talk = "Sterowanie rozmową:";
        const QString figure = "Postac Tobrina:";
        QTest::newRow("CBUcz") << "CBUcz" << talk << "Ucz się z programu" << false << QPoint(8, 19);
        QTest::newRow("CBLosPytania") << "CBLosPytania" << talk << "Losowe pytania" << false << QPoint(8, 43);
        QTest::newRow("CBin") << "CBin" << talk << "Więcej myśli" << true << QPoint(8, 67);
        QTest::newRow("CBSelQu") << "CBSelQu" << talk << "Myśli programu" << true << QPoint(8, 91);
        QTest::newRow("CBNext") << "CBNext" << talk << "Wybierz kolejną" << true << QPoint(8, 118);
        QTest::newRow("CBAkcent") << "CBAkcent" << talk << "Akcentuj odpowiedź" << false << QPoint(8, 142);
        QTest::newRow("CBLos") << "CBLos" << talk << "Wybieraj losowo" << true << QPoint(128, 20);
        QTest::newRow("CBOg") << "CBOg" << talk << "Pisz z ogonkami" << true << QPoint(128, 43);
        QTest::newRow("CheckBox7") << "CheckBox7" << talk << "Pokazuj okno" << false << QPoint(128, 67);
        QTest::newRow("CBWait") << "CBWait" << talk << "Opóźnienie pisania" << false << QPoint(128, 91);
        QTest::newRow("CBPrioryt") << "CBPrioryt" << talk << "Dłuższe odpowiedzi" << false << QPoint(128, 118);
        QTest::newRow("CBCallBack") << "CBCallBack" << talk << "Podtrzymuj rozmowę" << true << QPoint(128, 142);
        QTest::newRow("CBShowTobrin") << "CBShowTobrin" << figure << "Pokazuj postac tobrina" << true << QPoint(8, 48);
        QTest::newRow("CBPlaySound") << "CBPlaySound" << figure << "Odtwarzaj dźwięki" << false << QPoint(8, 72);
        QTest::newRow("CBSynteza") << "CBSynteza" << figure << "Synteza mowy" << true << QPoint(8, 96);
        QTest::newRow("CBStartConv") << "CBStartConv"
                                     << "Tobrin na GG:"
                                     << "Zacznij rozmowę" << false << QPoint();
    }
    void CheckBoxDefaultsCaptionsAndPlaces() {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, caption);
        QFETCH(bool, checked);
        QFETCH(QPoint, place);
        WindowFixture f;
        f.Open();
        // Null both when the name is missing and when the widget is no check box, so the check
        // below has to come before any use of it.
        auto* box = qobject_cast<QCheckBox*>(Control(f, name));
        QVERIFY(box);
        QCOMPARE(box->text(), caption);
        QCOMPARE(box->isChecked(), checked);
        // The group has to be the direct parent, which is also what makes pos() relative to it.
        QCOMPARE(qobject_cast<QGroupBox*>(box->parentWidget())->title(), group);
        if (place.isNull()) {
            // isVisibleTo asks whether the box would show if the page did, so the answer holds
            // even when another tab is in front. Plain isVisible would be false for every box
            // then.
            QVERIFY(!box->isVisibleTo(f.window->TabSheet2));  // hidden
        } else {
            QCOMPARE(box->pos(), place);
            QVERIFY(box->isVisibleTo(f.window->TabSheet2));
            // The caption fits: the box ends inside its group and before the next column.
            QVERIFY(box->geometry().right() < box->parentWidget()->width());
            // Narrower than the size hint, the caption would be cut off. The message gives the
            // width that was needed.
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(QString::number(box->sizeHint().width())));
        }
    }

    void GroupsAndOtherControls() {
        WindowFixture f;
        f.Open();
        // Left, top, width and height. The upper three share top 16 and height 177, so they end at
        // 193, and GBAgent starts below them at 200. Across, the first ends at 8 + 257 = 265 and
        // the next begins at 280, so a wider group soon runs into its neighbour.
        const std::pair<const char*, QRect> groups[] = {{"GroupConversation", {8, 16, 257, 177}},
                                                        {"GroupCharacter", {280, 16, 249, 177}},
                                                        {"GroupMessenger", {544, 16, 241, 177}},
                                                        {"GBAgent", {544, 200, 241, 193}}};
        for (const auto& [name, place] : groups) QCOMPARE(Control(f, name)->geometry(), place);
        SettingsPage& s = f.Settings();
        QCOMPARE(s.GBAgent->title(), QString("Wybrana postać:"));
        // children() counts layouts as well as widgets, so the frame has to be entirely empty.
        QVERIFY(s.GBAgent->children().isEmpty());
        QCOMPARE(s.LLength->pos(), QPoint(8, 208));
        // The number in the caption has to agree with the scroll bar's starting value, checked
        // below.
        QCOMPARE(s.LLength->text(), QString("Długość uczonych zwrotów: 7"));
        QCOMPARE(s.LearnScroll->geometry(), QRect(8, 232, 257, 17));
        QCOMPARE(s.LearnScroll->orientation(), Qt::Horizontal);
        QCOMPARE(s.LearnScroll->minimum(), 0);
        QCOMPARE(s.LearnScroll->maximum(), 20);
        QCOMPARE(s.LearnScroll->value(), 7);
        QCOMPARE(s.Label2->text(), QString("Przemiana"));
        QCOMPARE(s.Label2->pos(), QPoint(8, 21));
        QCOMPARE(s.CBChar->geometry().topLeft(), QPoint(64, 19));
        QCOMPARE(s.CBChar->width(), 177);
        QStringList items;
        for (int i = 0; i < s.CBChar->count(); ++i) items << s.CBChar->itemText(i);
        // The order counts as well as the names, since a character is chosen by its index.
        QCOMPARE(items, (QStringList{"tobrin", "tuvik", "lorka", "wesmo"}));
        QCOMPARE(s.CBChar->currentIndex(), 0);
        QVERIFY(!s.CBChar->isEnabled());
        QCOMPARE(s.Label1->text(), QString("Voice Engine TTS:"));
        QCOMPARE(s.Label1->pos(), QPoint(8, 120));
        QCOMPARE(s.EditTTS->text(), QString("{DC7179BA-8589-44D8-8FF7-1799980B35F1}"));
        QCOMPARE(s.EditTTS->geometry().topLeft(), QPoint(8, 138));
        QCOMPARE(s.EditTTS->width(), 233);
        QCOMPARE(s.GGNumer->text(), QString("0"));
        QCOMPARE(s.GGPass->text(), QString());
        QCOMPARE(s.GGDescript->text(), QString());
        items.clear();
        for (int i = 0; i < s.GGState->count(); ++i) items << s.GGState->itemText(i);
        QCOMPARE(items, (QStringList{"Dostępny", "Zaraz wracam", "Niewidoczny", "Niedostępny"}));
        QCOMPARE(s.GGState->currentIndex(), 0);
        QCOMPARE(s.StartConvNr->text(), QString("0"));
        // Hidden like CBStartConv, the box that goes with it, yet it has its default.
        QVERIFY(!s.StartConvNr->isVisibleTo(f.window->TabSheet2));
        // The list names QWidget* outright because it mixes line edits and combo boxes, which have
        // no closer type in common here.
        for (QWidget* edit : std::initializer_list<QWidget*>{s.EditTTS, s.GGNumer, s.GGPass, s.GGDescript, s.CBChar,
                                                             s.GGState, s.StartConvNr}) {
            // The active group is asked for by name. CBChar is disabled, and its current colours
            // would be those of the disabled group.
            QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base), QColor(166, 202, 240));
            QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Text), QColor(5, 58, 139));
        }
    }

    void ThePasswordShowsAStarForEveryCharacter() {
        WindowFixture f;
        f.Open();
        f.Settings().GGPass->setText("tajne1");
        // The mask a password edit uses by default comes from the style, so a star has to be asked
        // for. Only the display is masked: text() still gives the password.
        QCOMPARE(f.Settings().GGPass->displayText(), QString("******"));
        QCOMPARE(f.Settings().GGPass->text(), QString("tajne1"));
    }

    // The number in a row is the index into the fields of the test below, so both lists must keep
    // the same order and length. Row 4, for example, pairs CBLos with randomChoice.
    void TheControlsAreTheEngineSettings_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("field");
        const char* names[] = {"CBUcz", "CBLosPytania", "CBin",      "CBSelQu",    "CBLos",
                               "CBOg",  "CBWait",       "CBPrioryt", "CBCallBack", "CBSynteza"};
        for (int i = 0; i < 10; ++i) QTest::newRow(names[i]) << names[i] << i;
    }
    void TheControlsAreTheEngineSettings() {
        QFETCH(QString, name);
        QFETCH(int, field);
        bool Settings::*const fields[] = {&Settings::learn,       &Settings::randomQuestions, &Settings::moreThoughts,
                                          &Settings::botThoughts, &Settings::randomChoice,    &Settings::polishLetters,
                                          &Settings::typingDelay, &Settings::longerAnswers,   &Settings::keepTalking,
                                          &Settings::speech};
        WindowFixture f;
        f.Open();
        auto* box = qobject_cast<QCheckBox*>(Control(f, name));
        // Taken once and read again after each click, so the comparisons hold only if the window
        // changes this same object. A copy would go stale at the first change.
        const Settings& settings = f.window->CurrentSettings();
        QCOMPARE(settings.*fields[field], box->isChecked());
        // Near the left edge at half height, where the box itself is drawn. The call to click()
        // afterwards needs no position, so the setting is checked after both ways of switching.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCOMPARE(settings.*fields[field], box->isChecked());
        box->click();
        QCOMPARE(settings.*fields[field], box->isChecked());
    }

    void TheSpeechEngineTextIsASetting() {
        WindowFixture f;
        f.Open();
        f.Settings().EditTTS->setText("{głos}");
        // The escape ends before the "o" only because that is no hexadecimal digit. A letter from
        // a to f there would be read as part of it.
        QCOMPARE(f.window->CurrentSettings().ttsEngine, std::string("{g\xB3os}"));  // code page 1250
        f.character.ClearCalls();
        f.Send("czesc");
        // The engine is set before anything else the character is told for this line, so a changed
        // text takes effect with the next answer.
        QCOMPARE(f.character.Calls().front(), std::string("SetTTSEngineID {g\xB3os}"));
    }

    // Both ends of the range and a value between. None is the default 7: setting a scroll bar to
    // the value it already has emits no signal, and nothing would be tested.
    void LearnScrollSetsTheLengthAndItsCaption_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("12") << 12;
        QTest::newRow("0") << 0;
        QTest::newRow("20") << 20;
    }
    void LearnScrollSetsTheLengthAndItsCaption() {
        QFETCH(int, position);
        WindowFixture f;
        f.Open();
        f.Settings().LearnScroll->setValue(position);
        QCOMPARE(f.Settings().LLength->text(), QString("Długość uczonych zwrotów: %1").arg(position));
        QCOMPARE(f.window->CurrentSettings().learnLength, position);
        // Two-digit lengths make the caption longer than the default does, and the label must
        // still have room for it.
        QVERIFY(f.Settings().LLength->width() >= f.Settings().LLength->sizeHint().width());
    }

    void NumberEditsTakeDigitsOnly_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("GGNumer") << "GGNumer";
        QTest::newRow("StartConvNr") << "StartConvNr";
    }
    void NumberEditsTakeDigitsOnly() {
        QFETCH(QString, name);
        WindowFixture f;
        f.Open();
        auto* edit = qobject_cast<QLineEdit*>(Control(f, name));
        // Both edits start with "0", which would otherwise stand in front of the typed digits.
        edit->clear();
        // The letter alone is dropped, and the digits around it stay.
        QTest::keyClicks(edit, "12a3");
        QCOMPARE(edit->text(), QString("123"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("12"));
        // Sent as bare text with an unknown key, so the edit has to judge the character itself and
        // cannot take the last two for Enter or Escape.
        for (const QString& other : {QString("ł"), QString(" "), QString("\r"), QString("\x1b")}) {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, other, Qt::NoModifier);
        }
        QCOMPARE(edit->text(), QString("12"));
        // The cursor goes from the end of "12" to between the digits, and Delete then removes the
        // 2.
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Delete);  // editing keys still work
        QCOMPARE(edit->text(), QString("1"));
        // Pasted text keeps its digits.
        QApplication::clipboard()->setText("nr 45-67 x");
        // Puts the cursor behind the 1, so the pasted 4567 follows it and gives 14567.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString("14567"));
        // Text set by the program is filtered too, not only keys and the clipboard.
        edit->setText("x9y8");
        QCOMPARE(edit->text(), QString("98"));
    }

    void TheCharacterListIsDisabledAndWorksWhenEnabled() {
        WindowFixture f;
        f.Open();
        QComboBox* list = f.Settings().CBChar;
        f.character.ClearCalls();
        // A disabled widget ignores the key, so neither the entry nor the character changes.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(f.character.Calls().empty());
        list->setEnabled(true);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 1);
        // The old character's position is read before it is hidden and unloaded, so that the new
        // one can be moved there before it is shown. The name loaded is not the caption: the entry
        // reads "tuvik" and loads "al".
        const std::vector<std::string> expected = {
            "GetLeft",        "GetTop",       "Hide false",         "UnloadAll",
            "Load al al.acs", "Character al", "MoveToXY 0 0 false", "Show false"};
        QCOMPARE(f.character.Calls(), expected);
    }

    void ShowingTheCharacterAndItsSounds() {
        WindowFixture f;
        f.Open();
        SettingsPage& s = f.Settings();
        f.character.ClearCalls();
        // Starts out checked, so this click hides the character, while the sound box starts
        // unchecked and its click turns sounds on.
        s.CBShowTobrin->click();
        QVERIFY(!f.window->State().characterShown);
        s.CBPlaySound->click();
        const std::vector<std::string> expected = {"Hide false", "SetSoundEffectsOn true"};
        QCOMPARE(f.character.Calls(), expected);
        // Hidden, the character neither speaks nor gestures.
        f.character.ClearCalls();
        f.Send("czesc :)");
        // rfind with position 0 looks only at the beginning, so this asks whether the call starts
        // with that name. Setting the speech engine is the one call allowed while hidden.
        for (const std::string& call : f.character.Calls())
            QVERIFY2(call.rfind("SetTTSEngineID", 0) == 0, call.c_str());
        s.CBShowTobrin->click();
        s.CBPlaySound->click();
        QVERIFY(f.window->State().characterShown);
        QCOMPARE(f.character.Calls().back(), std::string("SetSoundEffectsOn false"));
        // Counted since the calls were last cleared: the character comes back once, and not
        // already while the line was being answered.
        QVERIFY(std::count(f.character.Calls().begin(), f.character.Calls().end(), "Show false") == 1);
    }

    void TheFontDialogChangesTheTranscriptsFontUnlessCancelled() {
        WindowFixture f;
        // Empty stands for a cancelled dialog. The function below reads it by reference, so
        // filling it later changes what the second dialog returns.
        std::optional<QFont> answer;
        QFont offered;
        f.services.chooseFont = [&](const QFont& current, QWidget*) {
            offered = current;
            return answer;
        };
        f.Open();
        QPlainTextEdit* memo = f.Page().Memo;
        const QFont before = memo->font();
        // The text area gets its mouse events through the viewport, so the double click has to go
        // there and not to the edit itself.
        QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
        QCOMPARE(offered, before);
        QCOMPARE(memo->font().family(), before.family());  // cancelled
        // Compared in pixels, because a font sized that way reports -1 as its point size.
        QCOMPARE(memo->font().pixelSize(), before.pixelSize());
        QFont chosen("DejaVu Sans");
        chosen.setPixelSize(20);
        answer = chosen;
        QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
        QCOMPARE(memo->font().family(), chosen.family());
        QCOMPARE(memo->font().pixelSize(), 20);
    }
};

}  // namespace tobrin::window::test

// Makes the main function that runs the slots of the class. The moc output included after it is
// needed because the class is declared in this .cpp file and not in a header.
QTEST_MAIN(tobrin::window::test::SettingsPageTest)
#include "settings_page_test.moc"
