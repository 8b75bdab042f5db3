/*
 * Collects the explanation lines written during a turn and checks that they name the matching
 * dictionary lines, the rule that matched, the lines taken and the stage that answered. The
 * dialogue holds a pointer to a LineExplainer, which hands each text to a callback that appends it
 * to explained.
 */
#include "engine/turn_explainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace tobrin {
namespace {

using ::testing::ElementsAre;

class ExplainedConversation : public test::EngineFixture {
protected:
    ExplainedConversation() : explainer([this](const std::string& line) { explained.push_back(line); }) {
        dialogue->explainer = &explainer;
        Start();
    }
    // Declared before explainer, whose callback appends to it: members are destroyed in reverse
    // order, so the list outlives its user.
    std::vector<std::string> explained;
    LineExplainer explainer;
};

TEST_F(ExplainedConversation, NamesEachMatchingLineItsRuleAndTheStage) {
    // "jak sie masz" (line 5, a phrase) outweighs "czesc" (line 3) by its length.
    Type("czesc jak sie masz?", {0, 0, 0, 5, 5});
    // Both lines are reported as taken, since the heavier match replaces the earlier one only when
    // the scan reaches it.
    EXPECT_THAT(explained, ElementsAre("[wyjaśnienie] linia \"czesc jak sie masz?\"",
                                       "[wyjaśnienie]   pasuje dict.ai:3 klucz \"czesc\" (słowo z literówkami)",
                                       "[wyjaśnienie]   wzięta dict.ai:3 klucz \"czesc\"",
                                       "[wyjaśnienie]   pasuje dict.ai:5 klucz \"jak sie masz\" (fraza)",
                                       "[wyjaśnienie]   wzięta dict.ai:5 klucz \"jak sie masz\"",
                                       "[wyjaśnienie]   etap: pytanie: odpowiedź ze słownika"));
}

TEST_F(ExplainedConversation, TellsDeferredLinesAndEarlyStages) {
    Type("brzydka pogoda dzis", {0, 0, 0, 0});
    Type("mam 2 koty");
    // The list holds both turns, so this line is looked for anywhere, while the last entry belongs
    // to "mam 2 koty".
    EXPECT_THAT(explained, ::testing::Contains("[wyjaśnienie]   wzięta dict.ai:10 klucz \"$pogod\" (odpowiedź odłożona do "
                                               "odpowiedzi zastępczej)"));
    EXPECT_EQ(explained.back(), "[wyjaśnienie]   etap: liczby: w linii jest liczba");
}

}  // namespace
}  // namespace tobrin
