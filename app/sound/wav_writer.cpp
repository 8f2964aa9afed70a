/*
 * Builds a WAV header and turns samples into bytes, lowest byte first whatever the machine's own
 * order. The header carries the sizes, so the caller must know the number of samples beforehand
 * and then write exactly that many.
 */
#include "app/sound/wav_writer.h"

#include <cstring>
#include <vector>

#include "app/sound/sounds.h"

namespace {

constexpr std::uint32_t kBytesPerSample = 2;
// The RIFF size counts the header after its first 8 bytes as well as the samples.
constexpr std::int64_t kLargestData = 0xFFFFFFFF - (kWavHeaderSize - 8);

template <std::size_t bytes>
std::uint8_t* put_little_endian(std::uint8_t* at, std::uint32_t value) {
  // With 4 bytes, 48000 (0xBB80) becomes 80 BB 00 00. The pointer returned is where the next field
  // goes.
  for (std::size_t byte = 0; byte < bytes; ++byte) {
    *at++ = static_cast<std::uint8_t>(value >> (8 * byte));
  }
  return at;
}

// Takes exactly four letters; the fifth element is the closing zero, which is not copied.
std::uint8_t* put_text(std::uint8_t* at, const char (&text)[5]) {
  std::memcpy(at, text, 4);
  return at + 4;
}

}  // namespace

std::optional<std::array<std::uint8_t, kWavHeaderSize>> wav_header(std::int64_t samples) {
  // Dividing the limit avoids an overflow in the product; the most that fits is 2147483629
  // samples.
  if (samples < 0 || samples > kLargestData / kBytesPerSample) return std::nullopt;
  const auto data_size = static_cast<std::uint32_t>(samples * kBytesPerSample);
  std::array<std::uint8_t, kWavHeaderSize> header{};
  std::uint8_t* at = header.data();
  at = put_text(at, "RIFF");
  // One second of sound has 96000 bytes of data, so 96036 is written here.
  at = put_little_endian<4>(at, static_cast<std::uint32_t>(kWavHeaderSize - 8) + data_size);
  at = put_text(at, "WAVE");
  at = put_text(at, "fmt ");
  at = put_little_endian<4>(at, 16);  // the format chunk's size
  at = put_little_endian<2>(at, 1);   // PCM
  at = put_little_endian<2>(at, 1);   // one channel
  at = put_little_endian<4>(at, static_cast<std::uint32_t>(kSampleRate));
  at = put_little_endian<4>(at, static_cast<std::uint32_t>(kSampleRate) * kBytesPerSample);
  at = put_little_endian<2>(at, kBytesPerSample);  // bytes a frame of every channel
  at = put_little_endian<2>(at, 8 * kBytesPerSample);
  at = put_text(at, "data");
  put_little_endian<4>(at, data_size);
  return header;
}

bool write_wav_samples(std::FILE* out, std::span<const std::int16_t> samples) {
  std::vector<std::uint8_t> bytes(samples.size() * kBytesPerSample);
  std::uint8_t* at = bytes.data();
  for (const std::int16_t sample : samples) {
    // The cast keeps the bits of a negative sample: -2 becomes 0xFFFE, written FE FF.
    at = put_little_endian<2>(at, static_cast<std::uint16_t>(sample));
  }
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}
