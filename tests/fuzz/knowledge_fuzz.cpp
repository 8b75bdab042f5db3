// One knowledge file of arbitrary bytes (the first byte chooses which), read by the loader
// and by the checker. The loader refuses it with TobrinError or gives tables; what the
// checker passes, the engine must take and use without failing.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/dialogue.h"
#include "engine/startup_shutdown.h"
#include "engine/theme_following.h"
#include "fuzz_support.h"
#include "knowledge/knowledge_check.h"
#include "support/test_host.h"
#include "text/random_source.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

// Turns that reach the dictionary, the "co to" learning, the themes and the names.
const char* const kInputs[] = {"czesc",         "co to jest kot", "jak sie masz?", "lubie psy", "mam na imie ania",
                               "cos ciekawego", "a ty?"};

void Converse(KnowledgeTables& tables, std::uint32_t seed) {
    SeededRandom random(seed);
    ConversationState state{tables, random};
    test::TestHost host;
    host.settings.learn = true;
    Dialogue dialogue{state, host.host};
    state.SetShowValues();
    for (const char* input : kInputs) {
        host.input.SetText(input);
        SendLine(dialogue);
    }
}

// Every trigger word of every theme, then picks and uses, as many turns would.
void FollowThemes(KnowledgeTables& tables, std::uint32_t seed) {
    SeededRandom random(seed);
    ConversationState state{tables, random};
    test::TestHost host;
    Dialogue dialogue{state, host.host};
    for (const std::string& line : tables.themeList) {
        const std::size_t colon = line.find(':');
        const std::size_t blank = line.find(' ', colon == std::string::npos ? 0 : colon);
        if (colon == std::string::npos || blank == std::string::npos || blank <= colon + 1) continue;
        ScanThemes(dialogue, line.substr(colon + 1, blank - colon - 1));
        for (int i = 0; i < 8; ++i) {
            PickThemeQuestion(dialogue);
            if (state.themeAnswerIndex != -1) UseThemeQuestion(dialogue);
        }
    }
}

}  // namespace
}  // namespace tobrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tobrin;
    static const bool ready = (fuzz::WorkInFreshFolder(TOBRIN_TEST_DATA "/engine"), true);
    (void)ready;
    if (size < 1) return 0;
    const char* const names[] = {kDictFile, kGenerateFile, kThemesFile, kNamesFile};
    const char* name = names[data[0] % 4];
    {
        std::ofstream file(std::string(name) + ".fuzz", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    }
    const std::string path = std::string(name) + ".fuzz";

    StringList lines;
    try {
        lines.LoadFromFile(path);
    } catch (const TobrinError&) {
        return 0;  // a foreign encoding: refused, as the checker reports it
    }
    std::vector<CheckFinding> findings;
    KnowledgeTables tables;
    bool loaded = true;
    switch (data[0] % 4) {
        case 0:
            findings = CheckDictionary(lines);
            tables.dictList = lines;
            BuildQuestionList(tables);
            tables.sections = FindSectionMarkers(tables.dictList);
            break;
        case 1:
            findings = CheckNetwork(lines);
            try {
                SplitGenerateLines(lines, tables);
            } catch (const TobrinError& error) {
                loaded = false;
                if (findings.empty())
                    fuzz::Finding(std::string("the checker passed what the loader refused: ") + error.what());
            }
            break;
        case 2:
            findings = CheckThemes(lines);
            tables.themeList = lines;
            break;
        default:
            findings = CheckNames(lines);
            return 0;
    }
    if (!loaded || !findings.empty()) return 0;
    const std::uint32_t seed = size > 2 ? data[1] | data[2] << 8 : 1;
    try {
        if (data[0] % 4 == 2) FollowThemes(tables, seed);
        // The other files of the turn are the small ones of the engine's tests.
        static const KnowledgeTables others = [] {
            KnowledgeTables loaded;
            LoadGenerateFile(loaded);
            LoadThemesFile(loaded);
            LoadDictFile(loaded);
            return loaded;
        }();
        KnowledgeTables full = others;
        if (data[0] % 4 == 0) {
            full.dictList = tables.dictList;
            full.questionList = tables.questionList;
            full.sections = tables.sections;
        } else if (data[0] % 4 == 1) {
            full.genKeys = tables.genKeys;
            full.genAnswers = tables.genAnswers;
            full.multiWordGenIndex = tables.multiWordGenIndex;
        } else {
            full.themeList = tables.themeList;
        }
        Converse(full, seed);
    } catch (const TobrinError& error) {
        fuzz::Finding(std::string("a file the checker passed failed a turn: ") + error.what());
    }
    return 0;
}
