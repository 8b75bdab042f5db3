#include "knowledge_files.h"

#include "text/cp_string.h"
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
        const std::string list = NetworkLineSuccessors(line);
        for (std::size_t start = 0, end = list.find(';'); end != std::string::npos && end > start;
             start = end + 1, end = list.find(';', start)) {
            const std::string fault = SuccessorFault(std::string_view(list).substr(start, end - start), entries);
            if (!fault.empty()) throw TobrinError(std::string(kGenerateFile) + ":" + std::to_string(i + 1) + ": " + fault);
        }
    }
}

}  // namespace

void SplitGenerateLines(const StringList& lines, KnowledgeTables& tables) {
    for (const auto& line : lines) {
        const std::string key = NetworkLineKey(line);
        if (key.empty()) continue;
        tables.genKeys.Add(key);
        if (Contains(key, " ")) tables.multiWordGenIndex.push_back(tables.genKeys.Count() - 1);
        tables.genAnswers.Add(NetworkLineSuccessors(line));
    }
    CheckWalkedSuccessors(lines, tables.genKeys.Count());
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
    StringList lines;
    lines.LoadFromFile(kGenerateFile);
    SplitGenerateLines(lines, tables);
}

void LoadThemesFile(KnowledgeTables& tables) { tables.themeList.LoadFromFile(kThemesFile); }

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
