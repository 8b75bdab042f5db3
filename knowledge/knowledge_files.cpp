#include "knowledge_files.h"

#include <algorithm>

#include "text/cp_string.h"
#include "text/learning_room.h"
#include "text/list_entries.h"
#include "text/tobrin_error.h"

namespace tobrin {

namespace {

// Refuses the network whose sentence walk would read a successor that is no number or points
// nowhere: found at start with its line rather than in a later turn. The walk reads the
// entries of a list that end in ";", up to the first empty one.
void CheckWalkedSuccessors(const StringList& lines, int entries) {
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines.Get(i);
        if (NetworkLineKey(line).empty()) continue;
        ForEachListEntry(NetworkLineSuccessors(line), [&](std::string_view entry) {
            const std::string fault = SuccessorFault(entry, entries);
            if (!fault.empty())
                throw TobrinError(std::string(kGenerateFile) + ":" + std::to_string(i + 1) + ": " + fault);
            return true;
        });
    }
}

// Splits the lines that forEachLine gives into the tables. The successors the walk would
// read are checked on the way: when one is no number or the largest points past the
// network, lines() gives them again for the check that names the first faulty line.
template <typename ForEachLine, typename Lines>
void SplitNetwork(ForEachLine forEachLine, Lines lines, KnowledgeTables& tables) {
    bool faulty = false;
    int largest = 0;
    forEachLine([&](std::string_view line) {
        const auto equals = line.rfind('=');
        if (equals == std::string_view::npos || equals == 0) return;
        const std::string_view key = line.substr(0, equals);
        const std::string_view successors = line.substr(equals + 1);
        tables.genKeys.Add(std::string(key));
        if (key.find(' ') != std::string_view::npos) tables.multiWordGenIndex.push_back(tables.genKeys.Count() - 1);
        tables.genAnswers.Add(std::string(successors));
        ForEachListEntry(successors, [&](std::string_view entry) {
            const auto number = ReadSuccessor(entry);
            if (!number || *number < 1) faulty = true;
            if (number) largest = std::max(largest, *number);
            return true;
        });
    });
    if (faulty || largest > tables.genKeys.Count()) CheckWalkedSuccessors(lines(), tables.genKeys.Count());
}

// Makes room for lines more entries, and for the phrases that learning adds.
void ReserveNetwork(KnowledgeTables& tables, int lines) {
    const auto room = static_cast<int>(WithLearningRoom(static_cast<std::size_t>(tables.genKeys.Count() + lines)));
    tables.genKeys.Reserve(room);
    tables.genAnswers.Reserve(room);
}

}  // namespace

void SplitGenerateLines(const StringList& lines, KnowledgeTables& tables) {
    ReserveNetwork(tables, lines.Count());
    SplitNetwork(
        [&](auto visit) {
            for (const std::string& line : lines) visit(line);
        },
        [&]() -> const StringList& { return lines; }, tables);
}

void SplitGenerateText(std::string_view text, KnowledgeTables& tables) {
    const auto breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    ReserveNetwork(tables, breaks + 1);
    SplitNetwork([&](auto visit) { ForEachLine(text, visit); },
                 [&] {
                     StringList lines;
                     lines.SetText(text);
                     return lines;
                 },
                 tables);
}

void BuildQuestionList(KnowledgeTables& tables) {
    for (const auto& line : tables.dictList) {
        const std::string key = LineKey(line);
        if (Contains(key, "?")) tables.questionList.Add(key);
    }
}

SectionIndexes FindSectionMarkers(const StringList& dictList) {
    SectionIndexes sections;
    sections.mainSection = dictList.IndexOf("//Baza glowna");
    sections.generalEnd = dictList.IndexOf("//Na koniec ogólne");
    sections.curses = dictList.IndexOf("//Przeklenstwa");
    sections.botQuestions = dictList.IndexOf("//Pytania komputera");
    sections.learned = dictList.IndexOf("//Dodatkowo wyuczone") + 1;
    return sections;
}

void LoadGenerateFile(KnowledgeTables& tables) {
    SplitGenerateText(ReadKnowledgeFile(kGenerateFile), tables);
}

void LoadThemesFile(KnowledgeTables& tables) {
    tables.themeList.LoadFromFile(kThemesFile);
}

void LoadDictFile(KnowledgeTables& tables) {
    tables.dictList.LoadFromFile(kDictFile);
    BuildQuestionList(tables);
    tables.sections = FindSectionMarkers(tables.dictList);
}

StringList LoadNamesFile() {
    StringList names;
    names.LoadFromFile(kNamesFile);
    return names;
}

StringList BuildGenerateLines(KnowledgeTables& tables) {
    StringList lines;
    for (int i = 0; i < tables.genKeys.Count(); ++i) {
        if (tables.genKeys.Get(i).empty()) tables.genKeys.Put(i, ", ");
        const std::string& answers = i < tables.genAnswers.Count() ? tables.genAnswers.Get(i) : std::string();
        lines.Add(tables.genKeys.Get(i) + "=" + answers);
    }
    return lines;
}

std::vector<std::string> WriteFilesAtClose(KnowledgeTables& tables, const StringList& transcript, bool learningOn) {
    std::vector<std::string> failures;
    auto attempt = [&failures](const StringList& lines, const char* fileName) {
        try {
            lines.SaveToFile(fileName);
        } catch (const TobrinError& error) {
            failures.emplace_back(error.what());
        }
    };
    if (learningOn) attempt(tables.dictList, kDictFile);
    attempt(transcript, kConversationLog);
    tables.dictList.Clear();
    if (learningOn) attempt(BuildGenerateLines(tables), kGenerateFile);
    return failures;
}

}  // namespace tobrin
