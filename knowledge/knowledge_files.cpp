#include "knowledge_files.h"

#include "text/cp_string.h"
#include "text/tobrin_error.h"

namespace tobrin {

void SplitGenerateLines(const StringList& lines, KnowledgeTables& tables) {
    for (const auto& line : lines) {
        const std::string key = NetworkLineKey(line);
        if (key.empty()) continue;
        tables.genKeys.Add(key);
        if (Contains(key, " ")) tables.multiWordGenIndex.push_back(tables.genKeys.Count() - 1);
        tables.genAnswers.Add(NetworkLineSuccessors(line));
    }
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
