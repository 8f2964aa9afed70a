// load_image_fuzz.cpp: load_image on arbitrary bytes, read from a file as the game reads them.
//
// Random bytes almost never carry correct chunk CRCs, so the checks would stop nearly every input
// before the decoder. Each input is therefore loaded twice: as it is, and with every CRC it holds
// made correct, which sends the mutations on into the structure checks and the decoder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "input_file.h"
#include "platform/screen/png_check.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"

namespace {

std::uint32_t read_u32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// Rewrites the CRC of every whole chunk after the signature; false when none changed.
bool correct_chunk_crcs(std::vector<std::uint8_t>& file) {
  bool changed = false;
  std::size_t at = 8;
  while (file.size() >= at + 12) {
    const std::size_t length = read_u32(&file[at]);
    if (length > file.size() - at - 12) break;
    const std::uint32_t crc = png_crc(std::span(file).subspan(at + 4, 4 + length));
    std::uint8_t* stored = &file[at + 8 + length];
    if (read_u32(stored) != crc) {
      for (int i = 0; i < 4; ++i) stored[i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
      changed = true;
    }
    at += 12 + length;
  }
  return changed;
}

constexpr std::string_view kName = "load_image_fuzz.png";

void load_from_file(std::span<const std::uint8_t> bytes) {
  write_input(kName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const ImageHandle handle = load_image(input_path(kName));
  // A loaded image must be whole: a pixel for every place of its size.
  if (const Image* image = find_image(handle)) {
    if (image->pixels.size() != static_cast<std::size_t>(image->width) * image->height) {
      std::abort();
    }
  }
  reset_screen_for_tests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  load_from_file(bytes);
  if (correct_chunk_crcs(bytes)) load_from_file(bytes);
  return 0;
}
