/*
 * Pins the exact bytes of a WAV header and of its samples, and the sample counts at which a header
 * is refused.
 */
#include "app/sound/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/memory_file.h"

namespace {

std::string as_text(const std::array<std::uint8_t, kWavHeaderSize>& header) {
  return {header.begin(), header.end()};
}

TEST(WavWriter, HeaderOfMonoSixteenBitPcmAt48kHz) {
  const auto header = wav_header(1000);
  ASSERT_TRUE(header);
  // 1000 samples are 2000 data bytes, d0 07, and the RIFF size adds 36 to give 2036, f4 07. The
  // length is passed because the text holds zero bytes.
  EXPECT_EQ(as_text(*header), std::string("RIFF\xf4\x07\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0"
                                          "\x80\xbb\0\0\0\x77\x01\0\x02\0\x10\0data\xd0\x07\0\0",
                                          kWavHeaderSize));
}

TEST(WavWriter, SizesUpToTheLargestThatFit) {
  // Two bytes a sample plus 36 must fit in 32 bits: 2147483629 samples give 0xFFFFFFFE, and one
  // more would need 2^32.
  const std::int64_t largest = (0xFFFFFFFFLL - 36) / 2;
  const auto empty = wav_header(0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(as_text(*empty).substr(4, 4), std::string("\x24\0\0\0", 4));
  EXPECT_EQ(as_text(*empty).substr(40, 4), std::string("\0\0\0\0", 4));
  const auto full = wav_header(largest);
  ASSERT_TRUE(full);
  EXPECT_EQ(as_text(*full).substr(4, 4), std::string("\xfe\xff\xff\xff", 4));
  EXPECT_EQ(as_text(*full).substr(40, 4), std::string("\xda\xff\xff\xff", 4));
  EXPECT_FALSE(wav_header(largest + 1));
  EXPECT_FALSE(wav_header(-1));
}

TEST(WavWriter, SamplesLittleEndian) {
  MemoryFile out;
  const std::int16_t samples[] = {0, 1, -1, 32767, -32768, 0x1234};
  ASSERT_TRUE(write_wav_samples(out.file(), samples));
  EXPECT_EQ(out.text(), std::string("\0\0\x01\0\xff\xff\xff\x7f\0\x80\x34\x12", 12));
}

}  // namespace
