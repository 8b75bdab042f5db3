// tobrin-check [DIR]: reports, as file:line: message, everything in the knowledge files of DIR
// (default: the current directory) that would silently misbehave. Exit status 1 when anything
// was found.

#include <cstdio>
#include <cstring>
#include <string>

#include "knowledge/knowledge_check.h"
#include "text/codepage.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))) {
        std::printf("%s", reinterpret_cast<const char*>(
                              u8"Użycie: tobrin-check [KATALOG]\n"
                              u8"Sprawdza dict.ai, generate.ai, themes.ai i imiona.ai w KATALOGU (domyślnie bieżącym).\n"));
        return argc > 2 ? 2 : 0;
    }
    const std::string directory = argc == 2 ? argv[1] : ".";
    const auto findings = tobrin::CheckKnowledgeDirectory(directory);
    for (const auto& finding : findings) {
        const std::string line = finding.file + ":" + std::to_string(finding.line) + ": " + finding.message;
        std::printf("%s\n", tobrin::Cp1250ToUtf8(line).c_str());
    }
    return findings.empty() ? 0 : 1;
}
