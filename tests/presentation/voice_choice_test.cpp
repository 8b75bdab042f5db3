/*
 * Checks how voice names are matched against a small fixed catalog and how a requested identifier
 * becomes a voice to speak with. IsCatalogVoice is a plain yes or no on a name. VoiceChooser adds
 * state: it turns unknown identifiers into Polish and writes a line to progress the first time it
 * meets one, so the tests compare both the returned voice and the whole text written.
 */
#include "presentation/speech/voice_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "presentation/settings.h"

namespace tobrin {
namespace {

const VoiceCatalog kCatalog{{"pl", "en", "en-us", "de"}, {"f3", "m1", "klatt"}};

TEST(IsCatalogVoiceTest, AcceptsOnlyListedVoicesAndVariants) {
    const struct {
        const char* name;
        bool known;
    } cases[] = {
        {"pl", true},        {"en-us", true}, {"pl+f3", true}, {"de+klatt", true}, {"pl+", false},  // an empty variant
        {"+f3", false},                                                                             // no voice
        {"pl+zz", false},                                                                           // unknown variant
        {"pl+f3+m1", false},                                                                        // one variant only
        {"xx", false},                                                                              // unknown voice
        {"PL", false},                                                                              // names are exact
        {"../pl", false},                                                                           // a path
        {"!v/f3", false},  // espeak-ng's own file name of a variant
        {"pl f3", false},  // a blank
        {"f3", false},     // a variant alone
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCatalogVoice(kCatalog, c.name), c.known) << c.name;
}

class VoiceChooserTest : public ::testing::Test {
protected:
    // Declared before chooser, whose initializer takes it; members are built in this order.
    std::ostringstream progress;
    VoiceChooser chooser{kCatalog, progress};
};

TEST_F(VoiceChooserTest, MapsIdentifiersToVoices) {
    const struct {
        std::string id;
        std::optional<std::string> voice;
    } cases[] = {
        {kDefaultTtsEngine, "pl"}, {"", std::nullopt}, {"pl+f3", "pl+f3"}, {"en-us", "en-us"}, {"de", "de"},
    };
    // An empty identifier gives no voice at all, unlike an unknown one, and neither it nor a known
    // voice writes a line.
    for (const auto& c : cases) EXPECT_EQ(chooser.Choose(c.id), c.voice) << c.id;
    EXPECT_EQ(progress.str(), "");
}

TEST_F(VoiceChooserTest, UnknownVoiceFallsBackToPolishWithOneLinePerName) {
    // The two names alternate, so remembering just the last one reported would give six lines
    // instead of two.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chooser.Choose("klingon"), "pl");
        EXPECT_EQ(chooser.Choose("{00000000-0000-0000-0000-000000000000}"), "pl");
    }
    EXPECT_EQ(chooser.Choose("pl"), "pl");
    EXPECT_EQ(progress.str(),
              "mowa: nie znam glosu \"klingon\", mowie glosem polskim\n"
              "mowa: nie znam glosu \"{00000000-0000-0000-0000-000000000000}\", mowie glosem polskim\n");
}

TEST_F(VoiceChooserTest, UnknownIdentifierIsShownInPrintableAsciiOnly) {
    // Each byte outside printable ASCII becomes one question mark: B3, the line break and 1B make
    // three, while [2J stays as plain text.
    EXPECT_EQ(chooser.Choose("g\xB3os\n\x1b[2J"), "pl");  // "głos", a line break, a terminal command
    EXPECT_EQ(progress.str(), "mowa: nie znam glosu \"g?os??[2J\", mowie glosem polskim\n");
}

}  // namespace
}  // namespace tobrin
