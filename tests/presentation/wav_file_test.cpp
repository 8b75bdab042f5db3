/*
 * Checks the WAV encoder in two ways: field by field against the fixed header layout, then by a
 * round trip through the test reader, which must accept the file even when it holds no samples.
 */
#include "presentation/speech/wav_file.h"

#include <gtest/gtest.h>

#include "support/wav_reader.h"

namespace tobrin {
namespace {

TEST(WavFileTest, HeaderDescribesMonoSixteenBitSound) {
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 258};
    const std::string bytes = EncodeWav(samples, 22050);
    ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The size counts what follows its own field: 56 bytes in all, less 8, gives 48.
    EXPECT_EQ(test::LittleEndian(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(test::LittleEndian(bytes, 16, 4), 16u);
    EXPECT_EQ(test::LittleEndian(bytes, 20, 2), 1u);  // PCM
    EXPECT_EQ(test::LittleEndian(bytes, 22, 2), 1u);  // mono
    EXPECT_EQ(test::LittleEndian(bytes, 24, 4), 22050u);
    // Bytes per second: 22050 samples of 2 bytes.
    EXPECT_EQ(test::LittleEndian(bytes, 28, 4), 44100u);
    EXPECT_EQ(test::LittleEndian(bytes, 32, 2), 2u);
    EXPECT_EQ(test::LittleEndian(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(test::LittleEndian(bytes, 40, 4), 12u);
    // Samples little-endian, negative ones in two's complement.
    EXPECT_EQ(bytes.substr(44), std::string("\x00\x00\x01\x00\xff\xff\xff\x7f\x00\x80\x02\x01", 12));
}

TEST(WavFileTest, SamplesReadBackAsWritten) {
    const std::vector<std::int16_t> samples{5, -7, 1000, -32768};
    const auto wav = test::ReadWav(EncodeWav(samples, 8000));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 8000);
    EXPECT_EQ(wav->samples, samples);
}

TEST(WavFileTest, NoSamplesMakeAnEmptyButValidFile) {
    const auto wav = test::ReadWav(EncodeWav({}, 22050));
    ASSERT_TRUE(wav);
    EXPECT_TRUE(wav->samples.empty());
}

}  // namespace
}  // namespace tobrin
