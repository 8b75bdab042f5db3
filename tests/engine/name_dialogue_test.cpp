#include "engine/name_dialogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine_fixture.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct NameCase {
    const char* answer;
    std::vector<int> draws;
    std::vector<std::string> said;  // the bot lines
    bool separator;                 // the turn ends with the empty line
    const char* storedName;
    bool nameKnown;
    bool awaitingName;
    bool female;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.answer << '"';
}

// The bot has fallen back once and has just asked for the name.
class AskedForName : public test::EngineFixture {
protected:
    void SetUp() override {
        Start();
        state.fallbackSeen = true;
        Type("cokolwiek", {0});
        ASSERT_TRUE(state.awaitingName);
    }
};

class NameAnswerTest : public AskedForName, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameAnswerTest, TakesTheAnswer) {
    const NameCase& c = GetParam();
    for (int draw : c.draws) random.Queue({draw});
    const auto lines = Type(c.answer);
    EXPECT_TRUE(random.Exhausted());
    std::vector<std::string> expected = {std::string("Ty: ") + c.answer};
    for (const auto& line : c.said) expected.push_back("Tobrin: " + line);
    if (c.separator) expected.push_back("");
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(state.userName, c.storedName);
    EXPECT_EQ(state.nameKnown, c.nameKnown);
    EXPECT_EQ(state.awaitingName, c.awaitingName);
    EXPECT_EQ(state.userIsFemale, c.female);
}

const char* const kUnknown = "...hmm nie podales mi swojego imienia";

INSTANTIATE_TEST_SUITE_P(
    Answers, NameAnswerTest,
    ::testing::Values(
        NameCase{"ania",
                 {0},
                 {"ania to bardzo ładne imie :D",
                  "Widze, że jestes kobietą, cieszy mnie to bardzo lubie rozmawiać z kobietami :)"},
                 true,
                 "ania",
                 true,
                 false,
                 true},
        NameCase{"wuxa", {1}, {"hmm wuxa tak znam takie imie"}, true, "wuxa", true, false, false},
        // Men's names ending in "a" are not taken for women.
        NameCase{"kuba", {1}, {"hmm kuba tak znam takie imie"}, true, "kuba", true, false, false},
        // A name that holds "nie" is a name, not a refusal.
        NameCase{"agnieszka",
                 {0},
                 {"agnieszka to bardzo ładne imie :D",
                  "Widze, że jestes kobietą, cieszy mnie to bardzo lubie rozmawiać z kobietami :)"},
                 true,
                 "agnieszka",
                 true,
                 false,
                 true},
        NameCase{"mam na imie piotr", {3}, {"piotr, już rozmawiałem z kimś takim"}, true, "piotr", true, false, false},
        NameCase{"ania a ty",
                 {2},
                 {"ania... bardzo ładnie sie nazywasz", "ja jestem Tobrin",
                  "Widze, że jestes kobietą, cieszy mnie to bardzo lubie rozmawiać z kobietami :)"},
                 true,
                 "ania",
                 true,
                 false,
                 true},
        // A known name inside the one word: the name from the file is stored.
        NameCase{"joanna",
                 {0},
                 {"anna to bardzo ładne imie :D",
                  "Widze, że jestes kobietą, cieszy mnie to bardzo lubie rozmawiać z kobietami :)"},
                 true,
                 "anna",
                 true,
                 false,
                 true},
        // One word not in the names file: stored as the name, and the dialogue ends.
        NameCase{"xyz", {2}, {"masz nietypowe imie"}, true, "xyz", true, false, false},
        // Blanks and no known name: the dialogue starts over.
        NameCase{"mam na imie xyz", {0}, {"hmm nie znam takiego imienia"}, true, kUnknown, false, false, false},
        // " ty " without a name: the bot introduces itself and the question stays open.
        NameCase{"a ty jak sie nazywasz", {}, {"ja jestem Tobrin"}, false, kUnknown, false, true, false}));

TEST_F(AskedForName, RefusalEndsTheNameDialogueAndTheLineGoesOn) {
    const auto lines = Type("nie powiem");
    EXPECT_TRUE(state.nameKnown);
    EXPECT_FALSE(state.awaitingName);
    EXPECT_EQ(state.userName, kUnknown);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_THAT(lines[1], Not(HasSubstr("imie")));
    EXPECT_EQ(state.lastInput, "nie powiem");  // answered by the main path
}

TEST_F(AskedForName, MissingNamesFileLeavesTheQuestionOpen) {
    std::filesystem::remove(dir.Path() / "imiona.ai");
    EXPECT_THROW(Type("ania"), TobrinError);
    EXPECT_TRUE(state.awaitingName);
}

}  // namespace
}  // namespace tobrin
