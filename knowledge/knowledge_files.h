#pragma once

// Reading and writing the knowledge files, all by bare file name in the current directory.

#include <string>
#include <string_view>
#include <vector>

#include "knowledge/knowledge_tables.h"
#include "text/dictionary_line.h"

namespace tobrin {

inline constexpr const char* kDictFile = "dict.ai";
inline constexpr const char* kGenerateFile = "generate.ai";
inline constexpr const char* kThemesFile = "themes.ai";
inline constexpr const char* kNamesFile = "imiona.ai";
inline constexpr const char* kConversationLog = "rozmowa.log";

/// Splits generate.ai lines at their last "=" into genKeys, genAnswers and multiWordGenIndex
/// (appending); lines without a key are skipped. Throws TobrinError naming "generate.ai:LINE"
/// when a successor that the sentence walk would read is no number or points nowhere.
void SplitGenerateLines(const StringList& lines, KnowledgeTables& tables);
/// The same on the whole text of generate.ai, split into lines as LoadFromFile splits it.
void SplitGenerateText(std::string_view text, KnowledgeTables& tables);

/// Fills questionList with the keys of dictList that hold "?", in order.
void BuildQuestionList(KnowledgeTables& tables);

/// Returns the section indexes of a dictionary, its markers found as whole lines, ignoring case.
SectionIndexes FindSectionMarkers(const StringList& dictList);

/// Loads "generate.ai" into the network tables. Throws TobrinError when it cannot be read.
void LoadGenerateFile(KnowledgeTables& tables);
/// Loads "themes.ai" into themeList. Throws TobrinError when it cannot be read.
void LoadThemesFile(KnowledgeTables& tables);
/// Loads "dict.ai", then builds questionList and the section indexes. Throws TobrinError.
void LoadDictFile(KnowledgeTables& tables);
/// Returns the lines of "imiona.ai", read anew. Throws TobrinError when it cannot be read.
StringList LoadNamesFile();

/// Returns the generate.ai lines of the network; an empty key is replaced by ", " in genKeys
/// as well, so that it reads back as a key.
StringList BuildGenerateLines(KnowledgeTables& tables);

/// Writes the files of the close in their order: "dict.ai" (with learning on), "rozmowa.log"
/// (always), "generate.ai" (with learning on). A file that cannot be written keeps its old
/// content and does not stop the others; returns one message per failed file.
std::vector<std::string> WriteFilesAtClose(KnowledgeTables& tables, const StringList& transcript, bool learningOn);

}  // namespace tobrin
