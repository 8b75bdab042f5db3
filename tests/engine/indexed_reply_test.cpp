// Conversations answered through the indexes and through the line-by-line reference side by
// side: on random dictionaries, networks, settings and inputs both engines must write the
// same transcript, act the same, make the same random draws and end in the same state and
// tables, turn after turn, while learning grows the dictionary and the network.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dialogue.h"
#include "engine/startup_shutdown.h"
#include "knowledge/knowledge_files.h"
#include "support/random_brain.h"
#include "support/temp_dir.h"
#include "support/test_host.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

using test::RandomBrain;

// Conversation c runs on seed 1221 + c, and a failure message names that sum, so a single
// conversation can be repeated from it.
constexpr unsigned kSeed = 1221;

// A seeded source that writes down every draw it hands out.
class LoggingRandom : public RandomSource {
public:
    explicit LoggingRandom(unsigned seed) : source_(seed) {}
    int Rand() override {
        const int d = source_.Rand();
        // The two kinds of draw are marked differently, and Random also logs its range: Random(5)
        // giving 3 is written "r5=3 ". Engines that get equal numbers from different requests
        // therefore still differ in the log.
        log << 'R' << d << ' ';
        return d;
    }
    int Random(int n) override {
        const int d = source_.Random(n);
        log << 'r' << n << '=' << d << ' ';
        return d;
    }
    // Only noted, never passed on, so the sequence stays fixed by the seed for the whole
    // conversation.
    void Reseed() override { log << "reseed "; }
    std::ostringstream log;

private:
    SeededRandom source_;
};

// The starting knowledge given to both bots of a conversation; what they learn goes into their own
// tables.
struct Knowledge {
    StringList dict;
    StringList network;
    StringList themes;
};

// One complete engine with its own tables, draws and host. Two bots built from the same arguments
// differ only in literalLookups. The state keeps the addresses of tables and random, so a Bot must
// stay where it was constructed.
struct Bot {
    Bot(const Knowledge& knowledge, const Settings& chosen, unsigned seed, bool literal) : random(seed) {
        host.settings = chosen;
        // dictList first serves as a work area: the network lines are put there for
        // SplitGenerateLines, then the real dictionary replaces them. The question list and
        // section markers must come after that, or they would be made from the wrong lines.
        tables.dictList = knowledge.network;
        SplitGenerateLines(tables.dictList, tables);
        tables.themeList = knowledge.themes;
        tables.dictList = knowledge.dict;
        BuildQuestionList(tables);
        tables.sections = FindSectionMarkers(tables.dictList);
        state.tables = &tables;
        state.random = &random;
        state.SetShowValues();
        // Animations and thoughts reach the character only while it is shown; without this the
        // comparison of character calls would have little to compare.
        state.characterShown = true;
        state.literalLookups = literal;
        dialogue = std::make_unique<Dialogue>(state, host.host);
    }

    void Type(const std::string& line) {
        host.input.text = line;
        try {
            SendLine(*dialogue);
        } catch (const TobrinError& error) {
            // An error becomes a transcript line, so both engines must fail on the same turn with
            // the same text, and the conversation goes on afterwards.
            host.transcript.lines.Add(std::string("error: ") + error.what());
        }
    }

    KnowledgeTables tables;
    LoggingRandom random;
    ConversationState state;
    test::TestHost host;
    // Declared last and so destroyed first, while the state and host it was built on still exist.
    std::unique_ptr<Dialogue> dialogue;
};

// The mark follows every item, the last included, so {"a"} gives "a|" and {"a", ""} gives "a||".
std::string Join(const std::vector<std::string>& items) {
    std::string all;
    for (const auto& item : items) all += item + "|";
    return all;
}

template <typename Number>
std::string JoinNumbers(const std::vector<Number>& items) {
    // The commas keep {1, 2} ("1,2,") apart from {12} ("12,").
    std::string all;
    for (auto item : items) all += std::to_string(item) + ",";
    return all;
}

// Everything a turn may change, the lookup setting aside.
std::string Describe(const ConversationState& s) {
    std::ostringstream out;
    // Each value is written with its label, so a failed comparison shows which one differs. A
    // field added to ConversationState is compared only once it is written here too.
    out << "mood " << s.mood << "\nrotation " << s.rotationCounter << "\ncurrentDictLine " << s.currentDictLine
        << "\nuserName " << s.userName << "\nfemale " << s.userIsFemale << "\nrawInput " << s.rawInput
        << "\nreflectedRest " << s.reflectedRest << "\nlastInput " << s.lastInput << "\nlastReply " << s.lastReply
        << "\ninputWords " << Join(s.inputWords) << "\npendingKey " << s.pendingKey << "\npreviousPendingKey "
        << s.previousPendingKey << "\nlastQuestion " << s.lastQuestion << "\ncurrentTheme " << s.currentTheme
        << "\nflags " << s.nameKnown << s.awaitingName << s.fallbackSeen << s.expectDefinition << s.greeted
        << s.botAsking << s.forgetPendingKey << s.characterShown << s.splitInput << "\nnumbers " << s.numberTalkCounter
        << ' ' << s.thoughtStart << ' ' << s.themeAnswerIndex << ' ' << s.lastNumber << "\nthemeWork "
        << Join(s.themeWork.Lines()) << "\nrecalled " << Join(s.recalledInputs) << "\ndeferred "
        << Join(s.deferredAnswers) << "\ncandidates " << Join(s.longAnswerCandidates) << "\nrelated "
        << JoinNumbers(s.relatedQuestions);
    return out.str();
}

// Settings come from the same brain as the knowledge and the typed lines. Adding, removing or
// moving a draw here changes all that follows, so a known seed then stands for another
// conversation.
Settings RandomSettings(RandomBrain& brain) {
    Settings settings;
    settings.longerAnswers = brain.OneIn(3);
    settings.randomChoice = !brain.OneIn(4);
    settings.randomQuestions = brain.OneIn(2);
    settings.moreThoughts = !brain.OneIn(4);
    settings.botThoughts = !brain.OneIn(5);
    // Gives 3 to 12.
    settings.learnLength = 3 + brain.Below(10);
    settings.speech = false;
    return settings;
}

Knowledge RandomKnowledge(RandomBrain& brain) {
    Knowledge knowledge;
    knowledge.dict = brain.Dictionary(10 + brain.Below(150));
    knowledge.network = brain.Network(1 + brain.Below(80));
    // Adds up to two themes, numbered downwards, each with a name, two words before the "=" and
    // two questions after it.
    for (int n = brain.Below(3); n > 0; --n) {
        knowledge.themes.Add("temat" + std::to_string(n) + ":" + brain.Word() + " " + brain.Word() + " =" +
                             "co myslisz o " + brain.Word() + "?;a " + brain.Word() + "?;");
    }
    return knowledge;
}

// A line as the user types it: from the dictionary's keys, sometimes with capitals, a comma
// (answered in two parts), a number, or the bot's own question turned back.
std::string TypedLine(RandomBrain& brain, const StringList& dict) {
    std::string line = brain.Input(dict);
    // Six of the fourteen values change the line; the other eight leave it as drawn. The input
    // above is drawn in every case, even where it is then replaced.
    switch (brain.Below(14)) {
        case 0:
            line = "a ty?";
            break;
        case 1:
            line = "co to jest " + brain.Word();
            break;
        case 2:
            line += ", " + brain.Input(dict);
            break;
        case 3:
            line = "To jest " + brain.Word();
            break;
        case 4:
            // Changes only a first byte from a to z, by the ASCII distance of 32: 'k' (107)
            // becomes 'K' (75). Other bytes, such as those of Polish letters, stay as they are,
            // and an empty line has no first byte to read.
            if (!line.empty()) line[0] = static_cast<char>(line[0] >= 'a' && line[0] <= 'z' ? line[0] - 32 : line[0]);
            break;
        case 5:
            line += " cos ciekawego";
            break;
        default:
            break;
    }
    return line;
}

TEST(IndexedReply, ConversationsMatchTheLineByLineReference) {
    test::TempDir dir;
    // The name dialogue reads this file and throws TobrinError when it is missing. One copy serves
    // all conversations.
    dir.Write("imiona.ai", "anna\r\npiotr\r\nola\r\n");
    for (unsigned c = 0; c < 600; ++c) {
        const unsigned seed = kSeed + c;
        RandomBrain brain(seed);
        const Knowledge knowledge = RandomKnowledge(brain);
        const Settings settings = RandomSettings(brain);
        // The same seed gives both bots the same sequence for as long as they ask for the same
        // draws; one extra draw on either side shifts everything after it.
        Bot indexed(knowledge, settings, seed, false);
        Bot literal(knowledge, settings, seed, true);
        for (int turn = 0; turn < 10; ++turn) {
            // The line is drawn from the dictionary as learning has changed it.
            const std::string line = TypedLine(brain, literal.tables.dictList);
            indexed.Type(line);
            literal.Type(line);
            const std::string where =
                "seed " + std::to_string(seed) + " turn " + std::to_string(turn) + ", line \"" + line + "\"";
            // ASSERT ends the test at the first difference, because later turns would only repeat
            // its consequences. The transcript, calls and draw log hold the conversation from its
            // start, while state and tables are compared as they stand after this turn.
            ASSERT_EQ(indexed.host.transcript.lines.Lines(), literal.host.transcript.lines.Lines()) << where;
            ASSERT_EQ(indexed.host.character.Calls(), literal.host.character.Calls()) << where;
            ASSERT_EQ(indexed.random.log.str(), literal.random.log.str()) << where;
            ASSERT_EQ(Describe(indexed.state), Describe(literal.state)) << where;
            ASSERT_EQ(indexed.tables.dictList, literal.tables.dictList) << where;
            ASSERT_EQ(indexed.tables.genKeys, literal.tables.genKeys) << where;
            ASSERT_EQ(indexed.tables.genAnswers, literal.tables.genAnswers) << where;
        }
    }
}

}  // namespace
}  // namespace tobrin
