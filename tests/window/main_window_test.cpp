// The window as a host of the engine: the send path, text at the edge, the start-up and
// the close with their files, errors shown in a box while the window goes on, and events
// that arrive during a pause.

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <fstream>

#include "app/window/engine_text.h"
#include "knowledge/folder_lock.h"
#include "text/tobrin_error.h"
#include "window_fixture.h"

namespace tobrin::window::test {

namespace {

// Reads the bytes as they are, without changing line ends. A file that cannot be opened gives the
// empty string, so a missing file can be compared like the others.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// The lines of a file of the folder, from code page 1250 with CR LF.
QStringList FileLines(const std::filesystem::path& path) {
    QString text = FromEngine(ReadFile(path));
    QStringList lines = text.split("\r\n");
    // Text that ends in CR LF splits into one empty part too many. Without it an empty file gives
    // no lines, and a blank line at the end of the log survives as one entry, which the
    // comparisons with the transcript need.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

int Count(const QStringList& lines, const QString& prefix) {
    int n = 0;
    for (const QString& line : lines) n += line.startsWith(prefix);
    return n;
}

/// Types text key by key, as a user does (also letters outside Latin-1).
void Type(QWidget* widget, const QString& text) {
    // The letter travels as the text of the event and the key stays unknown, so no keyboard
    // mapping is needed for letters such as ż or 日.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle("Fusion"); }

    void EnterSendsTheLineWithItsEcho_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("echo");
        QTest::addColumn<QString>("firstAnswer");
        QTest::newRow("whole line") << "czesc"
                                    << "Ty: czesc"
                                    << "Tobrin: Czesc!";
        // The input line starts out with the text "Pisz", and this row sends it untouched. The
        // empty last column means that the answer is not compared.
        QTest::newRow("the default text") << "Pisz"
                                          << "Ty: Pisz"
                                          << "";
        QTest::newRow("comma split") << "czesc, hej"
                                     << "Ty: czesc, hej"
                                     << "Tobrin: Czesc!";
    }
    void EnterSendsTheLineWithItsEcho() {
        QFETCH(QString, typed);
        QFETCH(QString, echo);
        QFETCH(QString, firstAnswer);
        WindowFixture f;
        f.Open();
        f.Settings().CBin->setChecked(false);  // no wandering thoughts: answers as the dictionary gives them
        if (typed != "Pisz") f.Page().Pisz->setText(typed);
        QTest::keyClick(f.Page().Pisz, Qt::Key_Return);
        const QStringList lines = f.MemoLines();
        // value() gives an empty string when there is no such line, so a missing echo fails the
        // comparison instead of stopping the program.
        QCOMPARE(lines.value(0), echo);
        QCOMPARE(Count(lines, "Ty: "), 1);  // the halves of a split line are not echoed again
        if (!firstAnswer.isEmpty()) QCOMPARE(lines.value(1), firstAnswer);
        // Each turn closes with an empty line that separates it from the next.
        QCOMPARE(lines.last(), QString());
        QCOMPARE(f.Page().Pisz->text(), QString());  // emptied, and Enter inserted nothing
        QVERIFY(f.errors.messages.isEmpty());
    }

    void TheCommaSplitAnswersBothHalvesUnderOneSeparator() {
        WindowFixture f;
        f.Open();
        f.Settings().CBin->setChecked(false);
        f.Send("czesc, hej");
        const QStringList lines = f.MemoLines();
        QCOMPARE(lines.value(0), QString("Ty: czesc, hej"));
        QVERIFY2(lines.indexOf("Tobrin: Czesc!") < lines.indexOf("Tobrin: Hej hej!"), qPrintable(lines.join('|')));
        // Both halves belong to one turn, so a single empty line follows the two answers. Two
        // separate turns would leave two.
        QCOMPARE(lines.count(""), 1);
        QCOMPARE(lines.last(), QString());
    }

    void WyslijSendsLikeEnter() {
        WindowFixture f;
        f.Open();
        f.Page().Pisz->setText("czesc");
        QTest::mouseClick(f.Page().BPisz, Qt::LeftButton);
        QCOMPARE(f.MemoLines().value(0), QString("Ty: czesc"));
        QCOMPARE(f.Page().Pisz->text(), QString());
    }

    void LettersCodePage1250LacksBecomeQuestionMarks() {
        WindowFixture f;
        f.Open();
        // The input line begins with "Pisz", and the typed letters would be added to it.
        f.Page().Pisz->clear();
        Type(f.Page().Pisz, "zażółć 日本 ñ €");
        // The field keeps the letters as they were typed; the replacement happens only when the
        // line is sent.
        QCOMPARE(f.Page().Pisz->text(), QString("zażółć 日本 ñ €"));
        QTest::keyClick(f.Page().Pisz, Qt::Key_Return);
        // Each letter without a place in the code page gives one question mark, so 日本 becomes two.
        // The euro sign is part of code page 1250 and stays.
        QCOMPARE(f.MemoLines().value(0), QString("Ty: zażółć ?? ? €"));
        // Pasted text goes the same way.
        f.Page().Pisz->setText("łódź → dom");
        QTest::keyClick(f.Page().Pisz, Qt::Key_Return);
        // The echo of the second line comes after the answers to the first, so its position is not
        // known and the whole transcript is searched.
        QVERIFY(f.MemoLines().contains("Ty: łódź ? dom"));
    }

    // The same word is sent before and after the box is cleared. The second echo has lost its
    // Polish marks, so the setting is taken up by a running window without a restart.
    void ASettingAppliesFromTheNextLineOn() {
        WindowFixture f;
        f.Open();
        f.Send("żółw");
        QCOMPARE(f.MemoLines().value(0), QString("Ty: żółw"));
        f.Settings().CBOg->setChecked(false);  // "Pisz z ogonkami"
        f.Send("żółw");
        QVERIFY(f.MemoLines().contains("Ty: zolw"));
    }

    void CloseWritesTheLogAlwaysAndTheKnowledgeOnlyWhenLearning_data() {
        QTest::addColumn<bool>("learn");
        QTest::newRow("learning off") << false;
        QTest::newRow("learning on") << true;
    }
    void CloseWritesTheLogAlwaysAndTheKnowledgeOnlyWhenLearning() {
        QFETCH(bool, learn);
        WindowFixture f;
        // LF line ends: a file written back gets CR LF, so any writing shows.
        for (const char* name : {"dict.ai", "generate.ai"}) {
            std::string text = ReadFile(f.dir.Path() / name);
            // The files load just as well with bare LF, since the list splits at any kind of line
            // break.
            std::erase(text, '\r');
            WriteFile(f.dir.Path() / name, text);
        }
        // Taken after the line ends were changed, so these are the bytes that the window finds and
        // that an untouched file must still have.
        const std::string dictBefore = ReadFile(f.dir.Path() / "dict.ai");
        const std::string generateBefore = ReadFile(f.dir.Path() / "generate.ai");
        // The log of the earlier run must be gone after the close: the comparison below allows
        // nothing but the lines of this conversation.
        WriteFile(f.dir.Path() / "rozmowa.log", "an earlier run\r\n");
        f.Open();
        f.Settings().CBUcz->setChecked(learn);
        f.Send("zielony kot spaceruje po dachu");
        const QStringList shown = f.MemoLines();
        QVERIFY(f.window->close());
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.errors.messages.isEmpty());
        QCOMPARE(FileLines(f.dir.Path() / "rozmowa.log"), shown);
        const std::string dictAfter = ReadFile(f.dir.Path() / "dict.ai");
        const std::string generateAfter = ReadFile(f.dir.Path() / "generate.ai");
        // Compares two truth values: the file must differ when learning is on and must be the same
        // to the byte when it is off.
        QCOMPARE(dictAfter != dictBefore, learn);
        QCOMPARE(generateAfter != generateBefore, learn);
        // A changed file could still hold only new line ends. Finding a word of the sentence shows
        // that it was learned.
        if (learn) QVERIFY(generateAfter.find("spaceruje") != std::string::npos);
    }

    void AMissingKnowledgeFileIsReportedAndTheWindowGoesOn_data() {
        QTest::addColumn<QString>("missing");
        QTest::newRow("dict.ai") << "dict.ai";
        QTest::newRow("generate.ai") << "generate.ai";
        QTest::newRow("themes.ai") << "themes.ai";
    }
    void AMissingKnowledgeFileIsReportedAndTheWindowGoesOn() {
        QFETCH(QString, missing);
        WindowFixture f;
        std::filesystem::remove(f.dir.Path() / missing.toStdString());
        WriteFile(f.dir.Path() / "rozmowa.log", "old\r\n");
        f.Open();
        QVERIFY(f.window->isVisible());
        QVERIFY(!f.window->KnowledgeReady());
        // One missing file gives one box, and the box names both the file and the folder it was
        // looked for in.
        QCOMPARE(f.errors.messages.size(), 1);
        const QString box = f.errors.messages.value(0);
        QVERIFY2(box.contains("\"" + missing + "\""), qPrintable(box));
        QVERIFY2(box.contains(QString::fromStdString(f.dir.Path().string())), qPrintable(box));

        // The settings still work.
        f.Settings().CBUcz->setChecked(true);
        QVERIFY(f.window->CurrentSettings().learn);
        // Sending says that the knowledge is missing instead of failing silently.
        f.Send("czesc");
        QCOMPARE(f.errors.messages.size(), 2);
        QVERIFY(f.errors.messages.value(1).contains("nie wczytał swojej wiedzy"));
        // The refused line is not even echoed, so the transcript stays empty.
        QVERIFY(f.MemoLines().isEmpty());

        // The close keeps the knowledge files as they are, even with learning on.
        std::map<std::string, std::string> before;
        for (const char* name : {"dict.ai", "generate.ai", "themes.ai"}) before[name] = ReadFile(f.dir.Path() / name);
        QVERIFY(f.window->close());
        for (const auto& [name, bytes] : before) QCOMPARE(ReadFile(f.dir.Path() / name), bytes);
        // The log is still written. Without a conversation it has no lines, so the old text gives
        // way to an empty file.
        QCOMPARE(ReadFile(f.dir.Path() / "rozmowa.log"), std::string());
    }

    void AFileThatCannotBeWrittenAtCloseIsReportedAndLeftAsItWas_data() {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<bool>("learn");
        // Learning is off in this row because the log is written in either case; the two knowledge
        // files are written only while learning.
        QTest::newRow("rozmowa.log") << "rozmowa.log" << false;
        QTest::newRow("dict.ai") << "dict.ai" << true;
        QTest::newRow("generate.ai") << "generate.ai" << true;
    }
    void AFileThatCannotBeWrittenAtCloseIsReportedAndLeftAsItWas() {
        QFETCH(QString, blocked);
        QFETCH(bool, learn);
        WindowFixture f;
        const std::filesystem::path file = f.dir.Path() / blocked.toStdString();
        // A relative target is resolved from the folder of the link, so it leads into a subfolder
        // that does not exist.
        const std::filesystem::path target = "missing/" + blocked.toStdString();
        WriteFile(f.dir.Path() / "rozmowa.log", "old\r\n");
        // The window starts with all its files in order. The link comes afterwards, so only the
        // save can fail.
        f.Open();
        // A link into a missing folder cannot be written through, not even by root: the save
        // fails there and leaves the link as it was.
        std::filesystem::remove(file);
        std::filesystem::create_symlink(target, file);
        f.Settings().CBUcz->setChecked(learn);
        f.Send("zielony kot spaceruje po dachu");
        QVERIFY(f.window->close());
        QVERIFY(!f.window->isVisible());
        // One box for one file: the other saves go through without an error, and the window closes
        // in spite of the failure.
        QCOMPARE(f.errors.messages.size(), 1);
        QVERIFY2(f.errors.messages.value(0).contains("\"" + blocked + "\""), qPrintable(f.errors.messages.value(0)));
        QVERIFY(std::filesystem::is_symlink(file));
        QCOMPARE(std::filesystem::read_symlink(file), target);
        // A knowledge file that cannot be written does not keep the log from being written.
        if (blocked != "rozmowa.log") QVERIFY(ReadFile(f.dir.Path() / "rozmowa.log") != "old\r\n");
    }

    void AFolderHeldByAnotherProgramIsReportedAndTheCloseWritesNothing() {
        WindowFixture f;
        WriteFile(f.dir.Path() / "rozmowa.log", "old\r\n");
        // Plays the other program. The lock stays in this variable until the test ends, so it is
        // held from the start of the window through its close.
        FolderLockAttempt other = FolderLock::TryAcquire(f.dir.Path().string());
        QVERIFY(other.lock.has_value());
        const std::string dict = ReadFile(f.dir.Path() / "dict.ai");
        f.Open();
        QCOMPARE(f.errors.messages.size(), 1);
        QVERIFY2(f.errors.messages.value(0).contains("niczego tu nie zapisze"), qPrintable(f.errors.messages.value(0)));
        f.Settings().CBUcz->setChecked(true);
        // The conversation goes on without the lock. Learning is switched on to show that even
        // then the close leaves the knowledge alone.
        f.Send("zielony kot spaceruje po dachu");
        QVERIFY(f.window->close());
        // The refusal was reported at the start, so the close skips its files without a second
        // box.
        QCOMPARE(f.errors.messages.size(), 1);
        QCOMPARE(ReadFile(f.dir.Path() / "rozmowa.log"), std::string("old\r\n"));
        QCOMPARE(ReadFile(f.dir.Path() / "dict.ai"), dict);
    }

    void TheWindowHoldsItsFolderForTheWholeRun() {
        WindowFixture f;
        f.Open();
        QVERIFY(f.errors.messages.isEmpty());
        // This attempt comes from the same process and is refused all the same. The lock belongs
        // to its holder and not to the process, which is why a test can play both sides.
        const FolderLockAttempt second = FolderLock::TryAcquire(f.dir.Path().string());
        QVERIFY(!second.lock.has_value());
        QCOMPARE(second.refusal, FolderRefusal::HeldByAnother);
    }

    void AnErrorInAHandlerIsShownAndTheNextEventRuns_data() {
        QTest::addColumn<bool>("engineError");
        QTest::newRow("TobrinError") << true;
        QTest::newRow("std::exception") << false;
    }
    void AnErrorInAHandlerIsShownAndTheNextEventRuns() {
        QFETCH(bool, engineError);
        WindowFixture f;
        // Runs when the messenger timer ticks. The two rows throw the engine's own error type and
        // an ordinary standard exception, as the window must catch both.
        f.messenger.pumpTick = [engineError] {
            if (engineError) throw TobrinError("indeks listy poza zakresem: 3");
            throw std::runtime_error("bad conversion");
        };
        f.Open();
        // Fires the timer's signal directly, so the handler runs at once and the test need not
        // wait ten seconds.
        QMetaObject::invokeMethod(f.window->TGG, "timeout");
        QCOMPARE(f.errors.messages.size(), 1);
        QVERIFY(f.errors.messages.value(0).contains(engineError ? "indeks listy poza zakresem: 3" : "bad conversion"));
        // The error must not leave the window busy, or this line would be held back and never
        // echoed.
        f.Send("czesc");
        QCOMPARE(f.MemoLines().value(0), QString("Ty: czesc"));
    }

    void ALineTypedDuringAPauseIsAnsweredAfterTheRunningTurn() {
        WindowFixture f;
        f.Open();
        f.Settings().CBin->setChecked(false);
        f.Settings().CBWait->setChecked(true);  // the typing delay pauses each turn
        // Set after Open, because the start-up has a pause of its own. The second line thus
        // arrives while the answer to the first is still being typed.
        f.pauser.duringPause = [&] { f.Send("hej"); };
        f.Send("czesc");
        const QStringList lines = f.MemoLines();
        QVERIFY2(lines.indexOf("Ty: czesc") == 0, qPrintable(lines.join('|')));
        // The second line waits: even its echo comes after the first answer, so the two turns do
        // not mix in the transcript.
        QVERIFY2(lines.indexOf("Tobrin: Czesc!") < lines.indexOf("Ty: hej"), qPrintable(lines.join('|')));
        QVERIFY2(lines.indexOf("Ty: hej") < lines.indexOf("Tobrin: Hej hej!"), qPrintable(lines.join('|')));
    }

    void TimerTicksAndACloseDuringAPauseWaitForTheTurn() {
        WindowFixture f;
        int pumps = 0;
        QStringList linesAtPump;
        f.messenger.pumpTick = [&] {
            ++pumps;
            // Keeps the transcript as it was when the messenger tick ran, to tell what came before
            // that tick and what after.
            linesAtPump = f.MemoLines();
        };
        f.Open();
        f.Settings().CBin->setChecked(false);
        f.Settings().CBWait->setChecked(true);
        f.random.Queue({0});  // the typing delay's draw
        f.pauser.duringPause = [&] {
            QMetaObject::invokeMethod(f.window->TGG, "timeout");
            QMetaObject::invokeMethod(f.window->TIdle, "timeout");
            // The second tick of the same timer must be dropped and not lead to a second prompt.
            QMetaObject::invokeMethod(f.window->TIdle, "timeout");
            // The close is refused for now but remembered, and the window carries it out by itself
            // later.
            QVERIFY(!f.window->close());  // not now: the turn is using the tables
            QCOMPARE(pumps, 0);
        };
        f.Send("czesc");
        // Send returns only after the held events have run, so the tick can be counted right away.
        QCOMPARE(pumps, 1);
        QVERIFY(linesAtPump.contains("Tobrin: Czesc!"));
        const QStringList lines = f.MemoLines();
        // The messenger tick was held before the idle tick, so the snapshot does not contain the
        // idle prompt yet. The difference between the two counts is that one prompt.
        QCOMPARE(Count(lines, "Tobrin: ") - Count(linesAtPump, "Tobrin: "), 1);  // one prompt for two ticks
        QVERIFY(!f.window->isVisible());  // the close came after the turn and the ticks
        // The log holds the prompt too, which proves that it was written after the held ticks and
        // not when the close was asked for.
        QCOMPARE(FileLines(f.dir.Path() / "rozmowa.log"), lines);
    }

    void LinesArrivingWhileTheMagicShowsBoxIsOpenAreAnsweredAfterTheTurnInOrder() {
        WindowFixture f;
        // Added before Open so that the start-up loads it. Opening for append keeps the entries
        // already there.
        std::ofstream(f.dir.Path() / "dict.ai", std::ios::app) << "czary=Patrz <puff>;\r\n";
        f.Open();
        f.Settings().CBin->setChecked(false);
        // An open box still lets window events through, so lines can arrive in the middle of the
        // turn. Both are kept, in their order, unlike repeated ticks of one timer.
        f.modal.whileOpen = [&] {
            f.Send("czesc");
            f.Send("hej");
        };
        f.Send("czary");
        const QStringList lines = f.MemoLines();
        QCOMPARE(f.modal.messages.size(), std::size_t{1});
        QVERIFY2(lines.indexOf("Tobrin: Patrz <puff>") < lines.indexOf("Ty: czesc"), qPrintable(lines.join('|')));
        QVERIFY2(lines.indexOf("Ty: czesc") < lines.indexOf("Ty: hej"), qPrintable(lines.join('|')));
        QVERIFY2(lines.indexOf("Tobrin: Czesc!") < lines.indexOf("Ty: hej"), qPrintable(lines.join('|')));
    }

    void WithoutACharacterEveryHandlerStillRuns() {
        WindowFixture f;
        TFMain& window = f.Open(false);
        QVERIFY(!window.State().characterShown);
        // Page 0 comes last because it is already current at the start, and choosing the current
        // page again would signal no change.
        for (int page : {1, 2, 3, 0}) window.PageControl1->setCurrentIndex(page);
        f.Settings().CBShowTobrin->click();
        f.Settings().CBPlaySound->click();
        // A disabled control receives no keys, so the list is enabled first. The Down key then
        // picks another character although none is loaded.
        f.Settings().CBChar->setEnabled(true);
        QTest::keyClick(f.Settings().CBChar, Qt::Key_Down);
        window.AgentClick();
        QMetaObject::invokeMethod(window.TIdle, "timeout");
        f.Send("czesc :)");
        QVERIFY(f.errors.messages.isEmpty());
        QVERIFY(f.MemoLines().contains("Ty: czesc :)"));
    }

    void StartUpBringsUpTheCharacterOnTheBackdrop() {
        WindowFixture f;
        f.Open();
        const std::vector<std::string>& calls = f.character.Calls();
        // The character is placed beside the picture before it is shown, so it does not appear
        // elsewhere first. The sound effects are switched on and then off, and both calls belong
        // to the expected order.
        const std::vector<std::string> expected = {"Connect",
                                                   "Load tobrin tobrin.acs",
                                                   "Character tobrin",
                                                   "SetName Tobrin",
                                                   "MoveToSideOfObject Image1 4",
                                                   "Show false",
                                                   "SetSoundEffectsOn true",
                                                   "SetSoundEffectsOn false"};
        QCOMPARE(calls, expected);
        QVERIFY(f.window->State().characterShown);
        // The whole start-up pauses exactly once, for 100.
        QCOMPARE(f.pauser.pauses, std::vector<int>{100});
    }
};

}  // namespace tobrin::window::test

QTEST_MAIN(tobrin::window::test::MainWindowTest)
#include "main_window_test.moc"
