/*
 * Runs the start-up, send and close sequences on one Dialogue. Start-up empties the tables before
 * filling them from the knowledge files, the turns of sent lines work on them, and shutdown writes
 * them out before emptying them. Sending goes through RunOrHold as one event, so both halves of a
 * split line are answered within it.
 */
#include "startup_shutdown.h"

#include "engine/reply_pipeline.h"
#include "knowledge/knowledge_files.h"
#include "text/cp_string.h"

namespace tobrin {

namespace {

void ClearTables(KnowledgeTables& tables) {
    tables.dictList.Clear();
    tables.genKeys.Clear();
    tables.genAnswers.Clear();
    tables.questionList.Clear();
    tables.themeList.Clear();
    tables.multiWordGenIndex.clear();
    tables.sections = SectionIndexes{};
}

void BringUpCharacter(AgentCharacter& character) {
    character.Connect();
    character.Load("tobrin", "tobrin.acs");
    character.Character("tobrin");
    character.SetName("Tobrin");
    character.MoveToSideOfObject("Image1", 4);  // centred on the backdrop
    character.Show(false);
    character.SetSoundEffectsOn(true);
}

void SendPath(Dialogue& d) {
    ConversationState& s = d.state;
    const std::string text = d.host.input.Text();
    const int comma = FindPos(",", text);
    if (comma == 0) {
        // A split send leaves this flag set; unless cleared, RunTurn would skip the echo of a
        // whole line.
        s.splitInput = false;
        RunTurn(d, text);
        return;
    }
    d.Output("Ty: " + text, false);
    // Set before both turns, so that RunTurn leaves out its echo and MainPath its separator. For
    // "hej,co" comma is 4: the first turn gets "hej", the second ",co".
    s.splitInput = true;
    RunTurn(d, LeftPart(text, comma - 1));
    RunTurn(d, TextAfter(text, comma - 1));
    d.Output("", true);
}

}  // namespace

void RunStartup(Dialogue& d) {
    KnowledgeTables& tables = d.Tables();
    ConversationState& s = d.state;
    AgentCharacter* character = d.host.character;

    d.host.pauser.Pause(100);
    d.Random().Reseed();
    ClearTables(tables);
    s.themeWork.Clear();

    // Read before the character is brought up, so an unreadable network file throws before
    // anything is shown.
    const std::string network = ReadKnowledgeFile(kGenerateFile);  // split once the character is up
    LoadThemesFile(tables);
    if (character) BringUpCharacter(*character);
    SplitGenerateText(network, tables);
    LoadDictFile(tables);
    if (!s.literalLookups) {
        // The lookups are ready before the first line comes.
        tables.dictIndex.Sync(tables.dictList);
        tables.genKeyIndex.Sync(tables.genKeys);
    }

    s.SetShowValues();
    // A host without a character (the terminal) has nothing to show.
    s.characterShown = character != nullptr;
    d.Random().Reseed();
    if (character) character->SetSoundEffectsOn(false);
}

void SendLine(Dialogue& d) {
    if (!d.EventRunning()) {
        d.RunOrHold([&d] { SendPath(d); });
        return;
    }
    // The input line may change while the send waits, so its text is captured now and put back
    // before SendPath reads it.
    d.RunOrHold([&d, typed = d.host.input.Text()] {
        d.host.input.SetText(typed);
        SendPath(d);
    });
}

std::vector<std::string> RunShutdown(Dialogue& d, bool writeFiles) {
    KnowledgeTables& tables = d.Tables();
    std::vector<std::string> failures;
    // Must come before the clearing below, because the files are written from these tables.
    if (writeFiles) failures = WriteFilesAtClose(tables, d.host.transcript.Lines(), d.CurrentSettings().learn);
    tables.dictList.Clear();
    tables.genKeys.Clear();
    tables.genAnswers.Clear();
    tables.themeList.Clear();
    return failures;
}

}  // namespace tobrin
