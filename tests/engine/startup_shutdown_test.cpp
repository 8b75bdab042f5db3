/*
 * Covers both ends of a session and the path of a typed line into the pipeline: what Start loads
 * and shows, how a comma divides a line, and what RunShutdown writes. The tests work on real files
 * in the fixture's directory, so they can remove or block one and read back what was written.
 * Settings, missing files and a replaced dialogue have to be in place before Start, because
 * start-up is what picks them up.
 */
#include "engine/startup_shutdown.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine_fixture.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using StartupTest = test::EngineFixture;

TEST_F(StartupTest, LoadsTheFilesBringsUpTheCharacterAndGivesTheShowValues) {
    Start();
    EXPECT_THAT(host.pauser.pauses, ElementsAre(100));
    EXPECT_THAT(host.character.Calls(), ElementsAre("Connect", "Load tobrin tobrin.acs", "Character tobrin",
                                                    "SetName Tobrin", "MoveToSideOfObject Image1 4", "Show false",
                                                    "SetSoundEffectsOn true", "SetSoundEffectsOn false"));
    EXPECT_THAT(tables.genKeys.Lines(), ElementsAre("x", "ala ma", "kota", "i psa"));
    // The positions in genKeys of the keys made of more than one word: "ala ma" at 1 and "i psa"
    // at 3.
    EXPECT_THAT(tables.multiWordGenIndex, ElementsAre(1, 3));
    EXPECT_THAT(tables.questionList.Lines(), ElementsAre("co robisz?", "lubisz muzyke?", "jaki masz kolor oczu?"));
    EXPECT_EQ(tables.themeList.Count(), 2);
    EXPECT_EQ(tables.sections.mainSection, 1);
    // sections.learned is the position just below its marker, where new keys are inserted, whereas
    // generalEnd is the position of the marker itself.
    EXPECT_EQ(tables.dictList.Get(tables.sections.learned - 1), "//Dodatkowo wyuczone");
    EXPECT_EQ(tables.dictList.Get(tables.sections.generalEnd), "//Na koniec ogólne");

    EXPECT_TRUE(state.characterShown);
    EXPECT_EQ(state.userName, "...hmm nie podales mi swojego imienia");
    EXPECT_EQ(state.lastQuestion, "...");
    EXPECT_EQ(state.pendingKey, "");
    EXPECT_THAT(state.recalledInputs, ElementsAre("..."));
    EXPECT_FALSE(state.nameKnown || state.awaitingName || state.fallbackSeen || state.greeted);
}

TEST_F(StartupTest, WithoutACharacterNothingIsShown) {
    host.host.character = nullptr;
    // Built anew because the fixture's dialogue was made while the host still had its character.
    dialogue = std::make_unique<Dialogue>(state, host.host);
    Start();
    EXPECT_FALSE(state.characterShown);
    Type("czesc");
    EXPECT_THAT(host.character.Calls(), IsEmpty());
}

struct MissingFile {
    const char* name;
    bool characterBroughtUp;  // the file is read after the character's steps
};

class MissingFileTest : public test::EngineFixture, public ::testing::WithParamInterface<MissingFile> {};

TEST_P(MissingFileTest, StopsTheStartUpWithAnErrorNamingTheFile) {
    std::filesystem::remove(dir.Path() / GetParam().name);
    try {
        Start();
        FAIL() << "no error";
    } catch (const TobrinError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().name));
    }
    const auto& calls = host.character.Calls();
    EXPECT_EQ(!calls.empty(), GetParam().characterBroughtUp);
    // "SetSoundEffectsOn false" is the last step of a complete start-up, so finding it here would
    // mean that the error came too late.
    EXPECT_TRUE(calls.empty() || calls.back() != "SetSoundEffectsOn false");
    // A complete start-up leaves "..." here; an empty list shows that it stopped before setting
    // the conversation's first values.
    EXPECT_TRUE(state.recalledInputs.empty());
}

// The flags follow the order of reading: generate.ai and themes.ai come before the character is
// brought up, dict.ai after it.
INSTANTIATE_TEST_SUITE_P(Files, MissingFileTest,
                         ::testing::Values(MissingFile{"generate.ai", false}, MissingFile{"themes.ai", false},
                                           MissingFile{"dict.ai", true}));

using SendPathTest = test::EngineFixture;

TEST_F(SendPathTest, CommaSplitsTheLineUnderOneEchoAndOneSeparator) {
    Start();
    const auto lines = Type("czesc, jak sie masz", {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_THAT(lines, ElementsAre("Ty: czesc, jak sie masz", "Tobrin: Czesc!", "Tobrin: Dobrze, a Ty?", ""));
    // Each half restarts the idle timer, while a line without a comma does so once.
    EXPECT_EQ(host.idleTimer.restarts, 2);
    EXPECT_TRUE(state.splitInput);
    // The second half is answered as ", jak sie masz", and became the answer of the first
    // half's short answer.
    EXPECT_TRUE(DictHas("Czesc!=, jak sie masz;"));
    EXPECT_EQ(host.input.text, "");
}

TEST_F(SendPathTest, LineWithoutACommaIsHandedWholeOnce) {
    Start();
    // Left as an earlier divided line would leave it; handing over a whole line has to clear it.
    state.splitInput = true;
    const auto lines = Type("opowiesc", {0, 0, 0});
    EXPECT_THAT(lines, ElementsAre("Ty: opowiesc", "Tobrin: Dawno temu w dalekim kraju zyl sobie smok.", ""));
    EXPECT_FALSE(state.splitInput);
    EXPECT_EQ(host.idleTimer.restarts, 1);
}

TEST_F(SendPathTest, LeadingCommaHandsTheEmptyTextFirst) {
    Start();
    // The empty half is caught by screening: before any full turn it repeats the empty
    // last input. Its empty transcript line comes straight from the pipeline.
    random.Queue({0});
    const auto lines = Type(",opowiesc");
    // Only a minimum, because the answer to the second half is left open. The echo, the screening
    // reply and its empty line must still come first, in that order.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Ty: ,opowiesc");
    EXPECT_EQ(lines[1], "Tobrin: powtarzasz się");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines.back(), "");
}

class ShutdownTest : public test::EngineFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ShutdownTest, WritesTheLogAlwaysAndTheLearnedFilesOnlyWithLearningOn) {
    const bool learning = GetParam();
    host.settings.learn = learning;
    // Read before Start, so the later comparison is with files that no session has touched.
    const std::string dictBefore = dir.Read("dict.ai");
    const std::string generateBefore = dir.Read("generate.ai");
    Start();
    Type("gdzie mieszkasz?", {0});
    // The key is learned in memory whatever the setting; the setting decides whether it reaches
    // the files.
    ASSERT_TRUE(DictHas("gdzie mieszkasz?="));

    EXPECT_THAT(RunShutdown(*dialogue), IsEmpty());
    EXPECT_EQ(dir.Read("rozmowa.log"), "Ty: gdzie mieszkasz?\r\nTobrin: gdzie mieszkasz?\r\n\r\n");
    if (learning) {
        // The new key stands directly under its marker, ahead of the line that used to follow it.
        EXPECT_THAT(dir.Read("dict.ai"), HasSubstr("//Dodatkowo wyuczone\r\ngdzie mieszkasz?=\r\ndobrze="));
        EXPECT_THAT(dir.Read("generate.ai"), HasSubstr("i psa=\r\ngdzie mieszkasz?=\r\n"));
    } else {
        EXPECT_EQ(dir.Read("dict.ai"), dictBefore);
        EXPECT_EQ(dir.Read("generate.ai"), generateBefore);
    }
    // The tables are emptied with learning on or off, so they hold nothing to talk from after
    // shutdown.
    EXPECT_TRUE(tables.dictList.Empty());
    EXPECT_TRUE(tables.genKeys.Empty());
}

INSTANTIATE_TEST_SUITE_P(Learning, ShutdownTest, ::testing::Bool());

TEST_F(StartupTest, ShutdownReportsAFileThatCannotBeWritten) {
    Start();
    // A directory with the log's name makes it impossible to open the log for writing.
    std::filesystem::create_directory(dir.Path() / "rozmowa.log");
    const auto failures = RunShutdown(*dialogue);
    // The failure is returned as an entry that names the file, not thrown.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("rozmowa.log"));
}

}  // namespace
}  // namespace tobrin
