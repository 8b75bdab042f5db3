/*
 * Checks how PoseAt turns a model, an animation and a time into one transform and one visibility
 * per part. A small character with a chain of three parts is parsed from text, and points on its
 * canvas are sent through the transforms to see where they land. The cases cover blending between
 * keys, parents carrying their children, showing and hiding, and the talking part.
 */
#include "presentation/character/character_pose.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "presentation/character/character_file.h"

namespace tobrin {
namespace {

// The parts get the indices used throughout: body 0, arm 1, hand 2. In Props the keys of body
// follow later keys of hand, which is allowed because time order is kept per part.
CharacterModel Model() {
    return ParseCharacter("t.chr", [](const std::string&) {
        return std::string(R"(character t
size 100 100
part body - 50 90
part arm body 70 40
part hand arm 80 60 hidden
talk arm
animation Move 1000
key 0 body
key 1000 body dx=10 dy=-20
animation Turn 1000
key 0 arm rot=90
animation Props 1000
key 200 hand show
key 600 hand hide
key 0 body
key 400 body sx=0
)");
    });
}

struct Where {
    double x, y;
};

Where Map(const Pose& pose, std::size_t part, double x, double y) {
    return {pose.transforms[part].X(x, y), pose.transforms[part].Y(x, y)};
}

TEST(CharacterPose, KeysAreBlendedAndHeldAtTheEnds) {
    const CharacterModel m = Model();
    const Animation* move = m.Find("Move");
    struct Case {
        int time;
        double dx, dy;
    };
    // Eased: half way in time is half way in place; a quarter in time is less than a quarter.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {500, 5, -10}, {1000, 10, -20}, {5000, 10, -20}, {-5, 0, 0}}) {
        SCOPED_TRACE(c.time);
        const Where w = Map(PoseAt(m, move, c.time), 0, 50, 50);
        EXPECT_NEAR(w.x, 50 + c.dx, 1e-9);
        EXPECT_NEAR(w.y, 50 + c.dy, 1e-9);
    }
    const Where quarter = Map(PoseAt(m, move, 250), 0, 50, 50);
    EXPECT_GT(quarter.x, 50);
    // Blending in a straight line would put the point at 50 + 10 / 4 = 52.5, so the eased value
    // has to lie below that.
    EXPECT_LT(quarter.x, 52.5);
}

TEST(CharacterPose, ChildrenFollowTheirParentsAndTurnAboutTheirPivot) {
    const CharacterModel m = Model();
    const Pose moved = PoseAt(m, m.Find("Move"), 1000);
    // Only body has keys here: its dx=10 and dy=-20 take the hand's point from 80, 60 to 90, 40.
    const Where hand = Map(moved, 2, 80, 60);
    EXPECT_NEAR(hand.x, 90, 1e-9);  // the hand went with the body
    EXPECT_NEAR(hand.y, 40, 1e-9);

    const Pose turned = PoseAt(m, m.Find("Turn"), 0);
    const Where pivot = Map(turned, 1, 70, 40);
    EXPECT_NEAR(pivot.x, 70, 1e-9);
    EXPECT_NEAR(pivot.y, 40, 1e-9);
    const Where tip = Map(turned, 2, 80, 40);  // 10 to the right of the pivot turns to 10 below it
    EXPECT_NEAR(tip.x, 70, 1e-9);
    EXPECT_NEAR(tip.y, 50, 1e-9);
    const Where body = Map(turned, 0, 80, 40);  // the parent does not turn
    EXPECT_NEAR(body.x, 80, 1e-9);
}

TEST(CharacterPose, PartsShowAndHideByTheirKeys) {
    const CharacterModel m = Model();
    const Animation* props = m.Find("Props");
    struct Case {
        int time;
        bool hand;
    };
    // Visibility switches at the key and is not blended. Before the first key of hand, the part
    // keeps the state from its definition, so "show" at 200 does not reach back to 0.
    for (const Case& c : std::vector<Case>{{0, false}, {199, false}, {200, true}, {599, true}, {600, false}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(PoseAt(m, props, c.time).visible[2], c.hand);
    }
    EXPECT_FALSE(PoseAt(m, nullptr, 0).visible[2]);  // at rest the hidden part stays hidden
    EXPECT_TRUE(PoseAt(m, nullptr, 0).visible[1]);
}

TEST(CharacterPose, TalkingOpensAndClosesTheTalkPart) {
    const CharacterModel m = Model();
    // Leaving out the last argument is a state of its own, different from passing 0: the value at
    // rest lies between those for 0 and 1.
    const double rest = PoseAt(m, nullptr, 0).transforms[1].d;
    const double closed = PoseAt(m, nullptr, 0, 0).transforms[1].d;
    const double open = PoseAt(m, nullptr, 0, 1).transforms[1].d;
    EXPECT_LT(closed, rest);
    EXPECT_GT(open, rest);
    EXPECT_EQ(PoseAt(m, nullptr, 0, 1).transforms[0].d, 1);  // only that part
}

}  // namespace
}  // namespace tobrin
