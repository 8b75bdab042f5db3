/*
 * Checks how PickAlternative chooses one piece of a text split at "|". A scripted random source
 * supplies the draw, which is taken modulo the number of pieces, and its Exhausted tells
 * afterwards whether the draw was used. Text without "|" comes back unchanged.
 */
#include "presentation/speech/alternatives.h"

#include <gtest/gtest.h>

#include "support/scripted_random.h"

namespace tobrin {
namespace {

TEST(PickAlternativeTest, OneDrawChoosesAmongTheAlternatives) {
    const std::string click = "hej uważaj z tym kursorem|gdzie mnie macasz? :P|hej to łaskocze!!";
    const struct {
        std::string text;
        int draw;
        std::string said;
    } cases[] = {
        {click, 0, "hej uważaj z tym kursorem"},
        {click, 1, "gdzie mnie macasz? :P"},
        {click, 2, "hej to łaskocze!!"},
        {click, 5, "hej to łaskocze!!"},  // 5 mod 3
        {"a||b", 1, ""},                  // an empty alternative stays empty
        {"|a", 0, ""},
        {"a|", 1, ""},
    };
    for (const auto& c : cases) {
        test::ScriptedRandom random{c.draw};
        EXPECT_EQ(PickAlternative(c.text, random), c.said) << c.text << " " << c.draw;
        EXPECT_TRUE(random.Exhausted()) << c.text;
    }
}

TEST(PickAlternativeTest, TextWithoutAlternativesTakesNoDraw) {
    for (const char* text : {" czesc", "", "a:b"}) {
        // The one queued draw must still be there afterwards, which shows that nothing was taken.
        test::ScriptedRandom random{1};
        EXPECT_EQ(PickAlternative(text, random), text);
        EXPECT_FALSE(random.Exhausted()) << text;
    }
}

}  // namespace
}  // namespace tobrin
