// window_icon.cpp: writes the game's icons as a header of the window's icon property, at build
// time, so the window carries its icon and reads no file for it.
//
//   window_icon OUTPUT.h ICON.png...
//
// The property (_NET_WM_ICON) is, for each picture, its width and height and then its pixels row
// by row, each 0xAARRGGBB: the header holds them as one array, kWindowIcon.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// Appends one picture to `values`; false if it cannot be read.
bool append_icon(const char* file_name, std::vector<std::uint32_t>& values) {
  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<stbi_uc, StbFree> rgba(stbi_load(file_name, &width, &height, &channels, 4));
  if (!rgba) return false;
  values.push_back(static_cast<std::uint32_t>(width));
  values.push_back(static_cast<std::uint32_t>(height));
  const stbi_uc* pixel = rgba.get();
  for (int i = 0; i < width * height; ++i, pixel += 4) {
    values.push_back(std::uint32_t{pixel[3]} << 24 | std::uint32_t{pixel[0]} << 16 |
                     std::uint32_t{pixel[1]} << 8 | pixel[2]);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_icon OUTPUT.h ICON.png...\n");
    return 2;
  }
  std::vector<std::uint32_t> values;
  for (int i = 2; i < argc; ++i) {
    if (!append_icon(argv[i], values)) {
      std::fprintf(stderr, "window_icon: cannot read %s: %s\n", argv[i], stbi_failure_reason());
      return 1;
    }
  }
  std::FILE* header = std::fopen(argv[1], "w");
  if (header == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(header,
               "// Written by tools/window_icon.cpp from the game's icons; not to be edited.\n"
               "#pragma once\n#include <cstdint>\n"
               "inline constexpr std::uint32_t kWindowIcon[] = {\n");
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::fprintf(header, "0x%08x,%s", static_cast<unsigned>(values[i]), i % 8 == 7 ? "\n" : "");
  }
  std::fprintf(header, "};\n");
  return std::fclose(header) == 0 ? 0 : 1;
}
