#pragma once

// Checks of the four knowledge files for what would silently misbehave at run time: text in
// the wrong encoding, keys the matcher can never see, broken answer lists, markers, unknown
// placeholders, successors pointing nowhere, theme and name lines that read differently from
// what their author meant.

#include <string>
#include <vector>

#include "text/string_list.h"

namespace tobrin {

struct CheckFinding {
    std::string file;
    int line = 0;  // 1-based; 0 for the file as a whole
    std::string message;
};

/// Returns the findings for dict.ai lines.
std::vector<CheckFinding> CheckDictionary(const StringList& lines);
/// Returns the findings for generate.ai lines.
std::vector<CheckFinding> CheckNetwork(const StringList& lines);
/// Returns the findings for themes.ai lines.
std::vector<CheckFinding> CheckThemes(const StringList& lines);
/// Returns the findings for imiona.ai lines.
std::vector<CheckFinding> CheckNames(const StringList& lines);

/// Reads the four files from directory and returns every finding, a missing file included.
std::vector<CheckFinding> CheckKnowledgeDirectory(const std::string& directory);

}  // namespace tobrin
