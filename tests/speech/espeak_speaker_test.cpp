// The speakers as the program makes them: espeak-ng with ALSA, or with WAV files. ALSA's
// "file" device stands in for a sound card, so the sound that reaches the device shows.

#include "app/speech/espeak_speaker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/speech/espeak_synth.h"
#include "presentation/settings.h"
#include "support/temp_dir.h"
#include "support/wav_reader.h"

namespace tobrin::speech {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Reads headerless sound as 16-bit little-endian samples. An odd last byte is dropped, and adding
// 1 to the index rather than subtracting it from the size keeps an empty string from wrapping
// around.
std::vector<std::int16_t> RawSamples(const std::string& bytes) {
    std::vector<std::int16_t> samples;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        samples.push_back(static_cast<std::int16_t>(test::LittleEndian(bytes, at, 2)));
    }
    return samples;
}

class EspeakSpeakerTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::ostringstream progress;
};

TEST_F(EspeakSpeakerTest, MissingSoundDeviceIsReportedOnceAndNothingHangs) {
    auto speaker = MakeDeviceSpeaker("tobrin_no_such_device", progress);
    EXPECT_THAT(progress.str(), StartsWith("mowa: brak urzadzenia dzwiekowego \"tobrin_no_such_device\""));
    // Kept to compare at the end: speaking, effects and destruction must add nothing to the line
    // that creation wrote.
    const std::string reported = progress.str();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1);
    for (int i = 0; i < 3; ++i) {
        speaker->Speak(" dzień dobry", kDefaultTtsEngine);
        // With no device there is nothing to wait for, so a line must not count as being spoken
        // even right after Speak.
        EXPECT_FALSE(speaker->Speaking());
        speaker->PlayEffect("show");
    }
    speaker->WaitUntilSilent();
    speaker.reset();
    EXPECT_EQ(progress.str(), reported);
}

TEST_F(EspeakSpeakerTest, SpokenLineReachesTheSoundDevice) {
    // The raw format leaves out any header, so RawSamples can start at byte 0.
    const std::string device = "file:FILE=" + (dir.Path() / "device.raw").string() + ",FORMAT=raw";
    auto speaker = MakeDeviceSpeaker(device, progress);
    speaker->Speak(" dzień dobry, jak się masz?", kDefaultTtsEngine);
    speaker->WaitUntilSilent();
    EXPECT_FALSE(speaker->Speaking());
    speaker->PlayEffect("show");
    speaker->WaitUntilSilent();
    // Destroyed before the file is read, so that nothing the device still holds is missing from
    // it.
    speaker.reset();
    EXPECT_EQ(progress.str(), "");
    const auto samples = RawSamples(dir.Read("device.raw"));
    EXPECT_GT(samples.size(), kSampleRate);  // more than a second
    EXPECT_GT(test::Rms(samples), 500);
}

TEST_F(EspeakSpeakerTest, WavSpeakerWritesOneNumberedFilePerLine) {
    auto speaker = MakeWavSpeaker(dir.Path(), progress);
    // Played first, so that if it took a number the lines would land in 0002.wav and 0003.wav and
    // the checks below would fail.
    speaker->PlayEffect("show");  // no file: effects are not lines
    for (const char* line : {" cześć", " cześć, jak się dzisiaj czujesz, mój drogi przyjacielu?"}) {
        speaker->Speak(line, kDefaultTtsEngine);
        // Each line must finish before the next is given, since a new line replaces the one being
        // spoken.
        speaker->WaitUntilSilent();
    }
    speaker.reset();
    EXPECT_EQ(progress.str(), "");
    const auto first = test::ReadWav(dir.Read("0001.wav"));
    const auto second = test::ReadWav(dir.Read("0002.wav"));
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "0003.wav"));
    for (const auto& wav : {*first, *second}) {
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, kSampleRate);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_GT(test::Rms(wav.samples), 500);
    }
    EXPECT_GT(second->samples.size(), 3 * first->samples.size());
}

TEST_F(EspeakSpeakerTest, UnwritableDirectoryIsReportedOnce) {
    // The directory is not there, so neither line can be saved; the second failure must stay
    // silent.
    auto speaker = MakeWavSpeaker(dir.Path() / "missing", progress);
    for (int i = 0; i < 2; ++i) {
        speaker->Speak(" raz", kDefaultTtsEngine);
        speaker->WaitUntilSilent();
    }
    const std::string reported = progress.str();
    EXPECT_THAT(reported, HasSubstr("nie udalo sie zapisac"));
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
}

TEST_F(EspeakSpeakerTest, DefaultIdentifierSpeaksLikeThePolishVoice) {
    auto speaker = MakeWavSpeaker(dir.Path(), progress);
    // The order sets the file numbers: the default in 0001, pl in 0002, en in 0003.
    for (const char* id : {kDefaultTtsEngine, "pl", "en"}) {
        speaker->Speak(" chrząszcz brzmi w trzcinie", id);
        speaker->WaitUntilSilent();
    }
    const auto byDefault = test::ReadWav(dir.Read("0001.wav"));
    const auto polish = test::ReadWav(dir.Read("0002.wav"));
    const auto english = test::ReadWav(dir.Read("0003.wav"));
    ASSERT_TRUE(byDefault && polish && english);
    // espeak-ng's output may differ by a sample or two from run to run.
    const auto length = [](const test::Wav& wav) { return static_cast<double>(wav.samples.size()); };
    EXPECT_NEAR(length(*byDefault), length(*polish), 0.01 * length(*polish));
    // The difference may go either way. For a Polish line of 20000 samples, the default one may be
    // off by 200 and the English one must be off by more than 1000.
    EXPECT_GT(std::abs(length(*english) - length(*polish)), 0.05 * length(*polish));
    EXPECT_EQ(progress.str(), "");
}

}  // namespace
}  // namespace tobrin::speech
