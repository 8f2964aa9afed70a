#include "platform/screen/png_check.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/screen/image_limits.h"

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

constexpr std::array<std::uint32_t, 256> make_crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = make_crc_table();

std::uint32_t read_u32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

bool is_letter(std::uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

struct Header {
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t bits_per_pixel;
  bool interlaced;
};

// Samples per pixel of a colour type, 0 for an unknown one.
std::uint32_t samples_per_pixel(std::uint8_t colour_type) {
  switch (colour_type) {
    case 0:
      return 1;  // grey
    case 2:
      return 3;  // RGB
    case 3:
      return 1;  // palette index
    case 4:
      return 2;  // grey and alpha
    case 6:
      return 4;  // RGBA
    default:
      return 0;
  }
}

bool bit_depth_allowed(std::uint8_t colour_type, std::uint8_t depth) {
  switch (colour_type) {
    case 0:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    default:
      return depth == 8 || depth == 16;
  }
}

// IHDR's 13 bytes, or false when any of them is out of range.
bool read_header(std::span<const std::uint8_t> data, Header& header) {
  if (data.size() != 13) return false;
  header.width = read_u32(data.data());
  header.height = read_u32(data.data() + 4);
  const std::uint8_t depth = data[8];
  const std::uint8_t colour_type = data[9];
  const std::uint32_t samples = samples_per_pixel(colour_type);
  const bool compression_ok = data[10] == 0;
  const bool filter_ok = data[11] == 0;
  const bool interlace_ok = data[12] <= 1;
  header.bits_per_pixel = samples * depth;
  header.interlaced = data[12] == 1;
  return header.width >= 1 && header.width <= AILEN_MAX_IMAGE_SIDE && header.height >= 1 &&
         header.height <= AILEN_MAX_IMAGE_SIDE && samples != 0 &&
         bit_depth_allowed(colour_type, depth) && compression_ok && filter_ok && interlace_ok;
}

// Bytes of filtered image data for `width` x `height` pixels: each row has a filter type byte.
std::size_t filtered_size(std::uint32_t width, std::uint32_t height, std::uint32_t bits_per_pixel) {
  if (width == 0 || height == 0) return 0;
  const std::size_t row_bytes = (std::size_t{width} * bits_per_pixel + 7) / 8;
  return std::size_t{height} * (1 + row_bytes);
}

// Interlaced images are stored as seven reduced images (Adam7), each with its own rows.
std::size_t inflated_size(const Header& header) {
  if (!header.interlaced) {
    return filtered_size(header.width, header.height, header.bits_per_pixel);
  }
  constexpr std::uint32_t kStartX[7] = {0, 4, 0, 2, 0, 1, 0};
  constexpr std::uint32_t kStartY[7] = {0, 0, 4, 0, 2, 0, 1};
  constexpr std::uint32_t kStepX[7] = {8, 8, 4, 4, 2, 2, 1};
  constexpr std::uint32_t kStepY[7] = {8, 8, 8, 4, 4, 2, 2};
  std::size_t total = 0;
  for (int pass = 0; pass < 7; ++pass) {
    const auto pass_side = [](std::uint32_t side, std::uint32_t start, std::uint32_t step) {
      return side > start ? (side - start + step - 1) / step : 0;
    };
    total +=
        filtered_size(pass_side(header.width, kStartX[pass], kStepX[pass]),
                      pass_side(header.height, kStartY[pass], kStepY[pass]), header.bits_per_pixel);
  }
  return total;
}

// Inflates into a buffer of exactly the expected size: a longer stream fails there instead of
// growing a buffer inside the decoder, a shorter one leaves the image incomplete. The buffer is
// left uninitialised, so a large header with little data behind it costs no page it does not fill
// (a plain new[], as the web build's standard library has no make_unique_for_overwrite).
bool inflates_to(const std::vector<std::uint8_t>& stream, std::size_t expected) {
  const std::unique_ptr<char[]> out(new char[expected]);
  const int produced = stbi_zlib_decode_buffer(out.get(), static_cast<int>(expected),
                                               reinterpret_cast<const char*>(stream.data()),
                                               static_cast<int>(stream.size()));
  return produced >= 0 && static_cast<std::size_t>(produced) == expected;
}

}  // namespace

std::uint32_t png_crc(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

bool png_is_sound(std::span<const std::uint8_t> file) {
  if (file.size() < kSignature.size() || file.size() > kMaxPngFileBytes ||
      !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
    return false;
  }
  Header header{};
  bool header_seen = false;
  std::vector<std::uint8_t> image_stream;
  std::size_t at = kSignature.size();
  while (true) {
    // Length, type, data, CRC; the CRC covers type and data.
    if (file.size() - at < 12) return false;
    const std::size_t length = read_u32(&file[at]);
    if (length > 0x7FFFFFFFu || file.size() - at - 12 < length) return false;
    const std::span<const std::uint8_t> type = file.subspan(at + 4, 4);
    const std::span<const std::uint8_t> data = file.subspan(at + 8, length);
    if (!std::all_of(type.begin(), type.end(), is_letter)) return false;
    if (png_crc(file.subspan(at + 4, 4 + length)) != read_u32(&file[at + 8 + length])) return false;
    at += 12 + length;

    const auto is = [&type](const char* name) {
      return std::equal(type.begin(), type.end(), name);
    };
    if (!header_seen) {
      if (!is("IHDR") || !read_header(data, header)) return false;
      header_seen = true;
    } else if (is("IDAT")) {
      image_stream.insert(image_stream.end(), data.begin(), data.end());
    } else if (is("IEND")) {
      return !image_stream.empty() && inflates_to(image_stream, inflated_size(header));
    }
  }
}
