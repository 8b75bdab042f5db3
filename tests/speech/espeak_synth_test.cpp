// espeak-ng itself: these need its data, which the package list installs.

#include "app/speech/espeak_synth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/wav_reader.h"
#include "text/codepage.h"

namespace tobrin::speech {
namespace {

// Answers the synthesizer's question whether to stop; false lets it run to the end of the text.
const auto kGoOn = [] { return false; };

double Seconds(const std::vector<std::int16_t>& samples) {
    // Holds for one channel, where each entry is one moment of sound.
    return static_cast<double>(samples.size()) / kSampleRate;
}

class EspeakSynthTest : public ::testing::Test {
protected:
    // An empty string means success. The fatal assertion keeps the test body from running without
    // the engine. This runs before each test, so starting again within one process must succeed
    // too.
    void SetUp() override { ASSERT_EQ(StartEspeak(), ""); }

    // This file's literals are code page 1250, as the engine's text is.
    static std::vector<std::int16_t> Say(const std::string& cp1250, const std::string& voice = "pl") {
        return EspeakSynthesize(Cp1250ToUtf8(cp1250), voice, kGoOn);
    }
};

TEST_F(EspeakSynthTest, PolishLineIsAudibleAndAsLongAsSpeech) {
    const auto samples = Say("Dzień dobry, jak się dziś czujesz?");
    EXPECT_GT(Seconds(samples), 1.0);
    EXPECT_LT(Seconds(samples), 5.0);
    EXPECT_GT(test::Rms(samples), 500);
    EXPECT_GT(test::Peak(samples), 4000);
}

TEST_F(EspeakSynthTest, LongerTextGivesLongerSound) {
    const struct {
        const char* shorter;
        const char* longer;
    } cases[] = {
        {"cześć", "cześć, miło cię widzieć"},
        {"żółw", "żółw idzie powoli przez łąkę, a słońce świeci nad lasem"},
        {"jeden", "jeden dwa trzy cztery pięć sześć siedem"},
    };
    for (const auto& c : cases) {
        const double shorter = Seconds(Say(c.shorter));
        // Without this floor a short text that gave no samples would let any longer sound pass the
        // ratio check.
        EXPECT_GT(shorter, 0.2) << c.shorter;
        EXPECT_GT(Seconds(Say(c.longer)), 1.5 * shorter) << c.longer;
    }
}

TEST_F(EspeakSynthTest, VoicesSpeakTheirLanguages) {
    const struct {
        const char* voice;
        const char* language;
    } cases[] = {{"pl", "pl"}, {"pl+f3", "pl"}, {"en-us", "en-us"}, {"de", "de"}};
    // The variant changes the sound of a voice but not its language, so pl+f3 still reports pl.
    for (const auto& c : cases) EXPECT_EQ(EspeakVoiceLanguage(c.voice), c.language) << c.voice;
    // The same Polish line sounds different in English.
    EXPECT_NE(Say("jak się masz", "pl"), Say("jak się masz", "en"));
}

TEST_F(EspeakSynthTest, CatalogHoldsPolishAndItsVariantsButNoOutsidePrograms) {
    const VoiceCatalog catalog = EspeakVoices();
    EXPECT_TRUE(IsCatalogVoice(catalog, "pl"));
    EXPECT_TRUE(IsCatalogVoice(catalog, "pl+f3"));
    EXPECT_TRUE(IsCatalogVoice(catalog, "en-us"));
    EXPECT_FALSE(IsCatalogVoice(catalog, "pl+no-such-variant"));
    EXPECT_FALSE(IsCatalogVoice(catalog, "mb-pl1"));  // would run the mbrola program
    EXPECT_FALSE(catalog.voices.contains("variant"));
}

TEST_F(EspeakSynthTest, StoppingCutsTheSoundShort) {
    const std::string text = Cp1250ToUtf8("raz dwa trzy cztery pięć sześć siedem osiem dziewięć dziesięć");
    const auto whole = EspeakSynthesize(text, "pl", kGoOn);
    int asked = 0;
    // False on the first question and true from the second on, so synthesis begins and is then
    // cut. If the callback were asked just once, the whole sound would come out and the size check
    // would fail.
    const auto cut = EspeakSynthesize(text, "pl", [&] { return ++asked > 1; });
    EXPECT_GT(asked, 0);
    EXPECT_LT(cut.size(), whole.size() / 2);
}

}  // namespace
}  // namespace tobrin::speech
