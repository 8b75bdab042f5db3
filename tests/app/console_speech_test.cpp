// tobrin-console speaking: --speech-wav writes a WAV file per spoken line, --speak plays on
// a sound device (here ALSA's "file" device, or one that does not exist).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/console_run.h"
#include "support/temp_dir.h"
#include "support/wav_reader.h"

namespace tobrin {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The first test expects at least three spoken lines from these three inputs.
const std::string kInput = "czesc\njak sie masz?\nco robisz?\n";

// Every test gets its own fixture object, with its own directory, copy of the knowledge and input
// file. Runs within one test share that directory, so a later step can read what an earlier run
// wrote.
class ConsoleSpeechTest : public ::testing::Test {
protected:
    ConsoleSpeechTest() {
        std::filesystem::create_directory(dir.Path() / "work");
        test::CopyTestKnowledge(dir.Path() / "work");
        dir.Write("in.txt", kInput);
    }

    test::ConsoleRun Console(const std::string& options) { return test::RunConsole(dir, options); }

    // The spoken texts of a run's agent trace: every Speak with something to say.
    static int SpokenLines(const std::string& trace) {
        std::istringstream lines(trace);
        int count = 0;
        // "Speak " is six characters long, so only a longer line carries text; the condition adds
        // 0 or 1 to the count.
        for (std::string line; std::getline(lines, line);) count += line.starts_with("Speak ") && line.size() > 6;
        return count;
    }

    test::TempDir dir;
};

TEST_F(ConsoleSpeechTest, SpeechWavWritesOneValidFilePerSpokenLine) {
    const test::ConsoleRun plain = Console("");
    const test::ConsoleRun run = Console("--agent-trace --speech-wav wav");  // relative to where the console starts
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, plain.out);  // speaking does not change the conversation
    const int spoken = SpokenLines(run.err);
    // Keeps the loop below from passing without having checked a single file.
    ASSERT_GE(spoken, 3) << run.err;
    for (int i = 1; i <= spoken; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.wav", i);
        const auto wav = test::ReadWav(dir.Read(std::string("wav/") + name));
        ASSERT_TRUE(wav) << name;
        EXPECT_EQ(wav->channels, 1) << name;
        EXPECT_EQ(wav->sampleRate, 22050) << name;
        EXPECT_EQ(wav->bitsPerSample, 16) << name;
        // 22050u / 4 is 5512 samples, a quarter of a second at the rate checked above.
        EXPECT_GT(wav->samples.size(), 22050u / 4) << name;
        // Silence would have an RMS of 0, so this tells sound from a well-formed but silent file.
        EXPECT_GT(test::Rms(wav->samples), 500) << name;
    }
    // With three spoken lines this is 0004.wav; its absence shows that no extra file was written.
    char next[16];
    std::snprintf(next, sizeof next, "%04d.wav", spoken + 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "wav" / next));
    EXPECT_THAT(run.err, Not(HasSubstr("mowa:")));
}

TEST_F(ConsoleSpeechTest, SpeakPlaysEveryLineInFullOnTheSoundDevice) {
    // The files of this first run give the length that the device run is measured against.
    ASSERT_EQ(Console("--speech-wav wav").status, 0);
    std::size_t written = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir.Path() / "wav")) {
        written += test::ReadWav(dir.Read("wav/" + file.path().filename().string()))->samples.size();
    }
    const std::string device = "file:FILE=" + (dir.Path() / "device.raw").string() + ",FORMAT=raw";
    const test::ConsoleRun run = Console("--speak --sound-device '" + device + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The device heard as much as the files hold (espeak-ng may differ by a sample or two),
    // so no line cut another short.
    const std::string raw = dir.Read("device.raw");
    // Without this bound, two empty outputs would compare as equal.
    EXPECT_GT(written, 22050u);
    // The raw file is taken as two bytes to a sample, so half its size is the sample count. The
    // tolerance is one percent: 200000 samples may differ by 2000.
    EXPECT_NEAR(static_cast<double>(raw.size() / 2), static_cast<double>(written), 0.01 * written);
}

TEST_F(ConsoleSpeechTest, MissingSoundDeviceIsOneLineAndTheConversationGoesOn) {
    const test::ConsoleRun plain = Console("");
    const test::ConsoleRun run = Console("--speak --sound-device tobrin_no_such_device");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, plain.out);
    EXPECT_THAT(run.err, StartsWith("mowa: brak urzadzenia dzwiekowego \"tobrin_no_such_device\""));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST_F(ConsoleSpeechTest, UnknownVoiceIsReportedOnceAndPolishSpeaks) {
    const test::ConsoleRun run = Console("--voice klingon --speech-wav wav");
    EXPECT_EQ(run.status, 0);
    // Comparing the whole error output also shows that later lines do not repeat the message,
    // since VoiceChooser remembers what it reported.
    EXPECT_EQ(run.err, "mowa: nie znam glosu \"klingon\", mowie glosem polskim\n");
    // A second file shows that speech went on after the fallback.
    EXPECT_TRUE(test::ReadWav(dir.Read("wav/0002.wav")));
}

TEST_F(ConsoleSpeechTest, SpeechOptionsNeedTheirValues) {
    // "--speech-wav=" has the sign but an empty value, and is expected to fail like an option with
    // none.
    for (const char* options : {"--speech-wav", "--speech-wav=", "--sound-device", "--voice"}) {
        const test::ConsoleRun run = Console(options);
        EXPECT_EQ(run.status, 1) << options;
        EXPECT_EQ(run.out, "") << options;
    }
}

}  // namespace
}  // namespace tobrin
