/*
 * Checks the parser of character files, on good input and on faults. Most tests keep the files in
 * a map and hand ParseCharacter a reader over it, so includes resolve without a disk; the last
 * test loads a shipped character from the data directory. Faults arrive as a TobrinError, whose
 * text ErrorOf returns for comparison with the expected file, line and reason.
 */
#include "presentation/character/character_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "text/tobrin_error.h"

namespace tobrin {
namespace {

using ::testing::HasSubstr;

// A complete small character with a name, a size and one part, so that a fault in the cases below
// comes from the body put after it.
const std::string kHead = "character t\nsize 100 80\npart root - 50 80\n";

// The reader serves the first file and every include from the same map. A name that is not in the
// map throws, which is how a missing file reaches the parser.
CharacterModel Parse(const std::map<std::string, std::string>& files, const std::string& first = "t.chr") {
    return ParseCharacter(first, [&files](const std::string& name) {
        auto it = files.find(name);
        if (it == files.end()) throw TobrinError("cannot open " + name);
        return it->second;
    });
}

// Returns the message of the error that parsing files raises.
std::string ErrorOf(const std::map<std::string, std::string>& files) {
    try {
        Parse(files);
    } catch (const TobrinError& e) {
        return e.what();
    }
    // Returned when parsing succeeds, so a case that should have failed shows up as a mismatch of
    // texts.
    return "no error";
}

TEST(CharacterFile, ReadsPartsShapesAndAnimations) {
    // The part arm is defined in t.chr and keyed in moves.inc, so the included lines must see what
    // the including file has defined so far.
    const CharacterModel m = Parse({{"t.chr", R"(# a comment
character robo
size 120 90
part root - 60 88
rect 10 10 100 70 8 #102030 none 0
part arm root 90 40 hidden
line #ff0000 3.5 90 40 100 60 110 70
polygon none #00ff00 1 1 2 3 4 5 6
talk arm
include moves.inc
)"},
                                    {"moves.inc", R"(animation Wave 1500
key 0 arm show
key 750 arm rot=-90 dx=2 dy=-3 sx=1.5 sy=0.5
key 1500 arm hide
)"}});
    EXPECT_EQ(m.name, "robo");
    EXPECT_EQ(m.width, 120);
    EXPECT_EQ(m.height, 90);
    ASSERT_EQ(m.parts.size(), 2u);
    EXPECT_EQ(m.parts[1].name, "arm");
    // A parent is stored as an index into parts, in order of definition: root is 0, so arm has
    // parent 0.
    EXPECT_EQ(m.parts[1].parent, 0);
    EXPECT_FALSE(m.parts[1].visible);
    EXPECT_EQ(m.talkPart, 1);
    // A shape belongs to the part opened last before it, so the rect goes to root, and the line
    // and polygon go to arm.
    ASSERT_EQ(m.parts[0].shapes.size(), 1u);
    const Shape& rect = m.parts[0].shapes[0];
    EXPECT_EQ(rect.kind, ShapeKind::Rect);
    // The five numbers before the colours are the values. The closing 0 of the statement is the
    // outline width and is not among them.
    EXPECT_EQ(rect.values, (std::vector<double>{10, 10, 100, 70, 8}));
    EXPECT_EQ(rect.fill.r, 0x10);
    EXPECT_EQ(rect.fill.g, 0x20);
    EXPECT_EQ(rect.fill.b, 0x30);
    EXPECT_FALSE(rect.fill.none);
    EXPECT_TRUE(rect.stroke.none);
    const Shape& line = m.parts[1].shapes[0];
    EXPECT_EQ(line.kind, ShapeKind::Line);
    EXPECT_DOUBLE_EQ(line.strokeWidth, 3.5);
    // The colour and the width 3.5 come first on a line statement; the six numbers left are three
    // x y points.
    EXPECT_EQ(line.values.size(), 6u);
    EXPECT_EQ(m.parts[1].shapes[1].kind, ShapeKind::Polygon);
    EXPECT_TRUE(m.parts[1].shapes[1].fill.none);

    const Animation* wave = m.Find("Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->durationMs, 1500);
    // Keys are grouped by part, so three keys of arm make one track.
    ASSERT_EQ(wave->tracks.size(), 1u);
    const auto& keys = wave->tracks[0].keys;
    ASSERT_EQ(keys.size(), 3u);
    // Visibility has three states: 1 for show, -1 for hide, and 0 for a key that says nothing of
    // it, like the one at 750.
    EXPECT_EQ(keys[0].visibility, 1);
    EXPECT_EQ(keys[1].timeMs, 750);
    EXPECT_DOUBLE_EQ(keys[1].rotate, -90);
    EXPECT_DOUBLE_EQ(keys[1].dx, 2);
    EXPECT_DOUBLE_EQ(keys[1].dy, -3);
    EXPECT_DOUBLE_EQ(keys[1].sx, 1.5);
    EXPECT_DOUBLE_EQ(keys[1].sy, 0.5);
    EXPECT_EQ(keys[1].visibility, 0);
    EXPECT_EQ(keys[2].visibility, -1);
    EXPECT_EQ(m.Find("Nope"), nullptr);
}

TEST(CharacterFile, FaultsNameTheFileAndLine) {
    struct Case {
        std::string body;  // follows kHead, so its first line is line 4
        std::string message;
    };
    // Numbers are checked at the edge of their ranges, and a key may not lie past the length of
    // its animation: 200 is refused where the length is 100. Two keys of one part at the same time
    // are refused as well, so times must strictly rise within a part.
    const std::vector<Case> cases = {
        {"wiggle 1 2\n", "t.chr:4: unknown statement \"wiggle\""},
        {"ellipse 1 2 3 #000000 none 0\n", "t.chr:4: wrong number of values for \"ellipse\""},
        {"ellipse 1 2 3 x4 #000000 none 0\n", "t.chr:4: \"x4\" is not a number"},
        {"ellipse 1 2 3 4 #00000 none 0\n", "t.chr:4: \"#00000\" is not a colour #rrggbb"},
        {"ellipse 1 2 3 4 #00zz00 none 0\n", "t.chr:4: \"#00zz00\" is not a colour"},
        {"ellipse 1 2 3 4 none none -1\n", "t.chr:4: a negative outline width"},
        {"polygon none #000000 1 1 2 3 4\n", "t.chr:4: wrong number of values for \"polygon\""},
        {"polygon none #000000 1 1 2 3 4 5 6 7\n", "t.chr:4: coordinates come in x y pairs"},
        {"line #000000 1 1 2\n", "t.chr:4: wrong number of values for \"line\""},
        {"part root - 1 2\n", "t.chr:4: part root defined twice"},
        {"part arm body 1 2\n", "t.chr:4: unknown part \"body\""},
        {"part arm root 1 2 folded\n", "t.chr:4: expected \"hidden\", found \"folded\""},
        {"talk mouth\n", "t.chr:4: unknown part \"mouth\""},
        {"key 0 root\n", "t.chr:4: a key before the first animation"},
        {"animation A 0\n", "t.chr:4: 0 is outside 1 to 10000"},
        {"animation A 1.5\n", "t.chr:4: \"1.5\" is not a whole number"},
        {"animation A 100\nanimation A 200\n", "t.chr:5: animation A defined twice"},
        {"animation A 100\nkey 200 root\n", "t.chr:5: 200 is outside 0 to 100"},
        {"animation A 100\nkey 50 arm\n", "t.chr:5: unknown part \"arm\""},
        {"animation A 100\nkey 50 root\nkey 50 root\n", "t.chr:6: keys of part root out of time order"},
        {"animation A 100\nkey 0 root spin=3\n", "t.chr:5: unknown field \"spin\""},
        {"animation A 100\nkey 0 root rot\n", "t.chr:5: expected field=value, found \"rot\""},
        {"animation A 100\nkey 0 root dx=a\n", "t.chr:5: \"a\" is not a number"},
        {"size 0 10\n", "t.chr:4: 0 is outside 1 to 1000"},
        {"include ../secret\n", "t.chr:4: include names a file beside this one"},
        {"include missing.inc\n", "cannot open missing.inc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Compared as a substring, because some cases give only the start of the message.
        EXPECT_THAT(ErrorOf({{"t.chr", kHead + c.body}}), HasSubstr(c.message));
    }
}

TEST(CharacterFile, FaultsInAnIncludedFileNameThatFile) {
    EXPECT_THAT(
        ErrorOf({{"t.chr", kHead + "include shared.inc\n"}, {"shared.inc", "# shared\nellipse 1 2 3 4 red none 0\n"}}),
        HasSubstr("shared.inc:2: \"red\" is not a colour"));
}

TEST(CharacterFile, Incomplete) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The first three faults concern the file as a whole, so their messages carry no line number.
    // The last file includes itself, and a limit on the depth ends what would otherwise never
    // stop.
    const std::vector<Case> cases = {
        {"size 10 10\npart root - 1 1\n", "t.chr: no character name"},
        {"character t\npart root - 1 1\n", "t.chr: no size"},
        {"character t\nsize 10 10\n", "t.chr: no parts"},
        {"character t\nsize 10 10\nellipse 1 2 3 4 none none 0\n", "t.chr:3: a shape before the first part"},
        {"include t.chr\n", "includes nested too deeply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THAT(ErrorOf({{"t.chr", c.text}}), HasSubstr(c.message));
    }
}

TEST(CharacterFile, LoadsFromDiskWithTheIncludesBesideIt) {
    const CharacterModel m = LoadCharacterFile(std::filesystem::path(TOBRIN_DATA_DIR) / "characters" / "tobrin.chr");
    EXPECT_EQ(m.name, "tobrin");
    EXPECT_NE(m.Find("Wave"), nullptr);
    // A file missing from disk raises the same error type as a faulty one, so callers need a
    // single catch.
    EXPECT_THROW(LoadCharacterFile(std::filesystem::path(TOBRIN_DATA_DIR) / "characters" / "nobody.chr"), TobrinError);
}

}  // namespace
}  // namespace tobrin
