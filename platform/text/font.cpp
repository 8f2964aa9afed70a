// font.cpp: painting the font's glyphs. The glyphs themselves are in font_8x16.cpp.
#include "platform/text/font.h"

#include <cstddef>

void paint_glyph(std::span<Pixel> pixels, int width, int left, int top, unsigned char character,
                 Pixel ink, std::optional<Pixel> background) {
  const std::uint8_t* glyph = kFont8x16[character];
  const auto line = [&](int y) {
    return pixels.data() + static_cast<std::ptrdiff_t>(top + y) * width + left;
  };
  // Two loops rather than a test of the background for each pixel: the text grid paints whole
  // cells every frame, and its loop is then a plain choice between two colours.
  if (background) {
    const Pixel paper = *background;
    for (int y = 0; y < kCellHeight; ++y) {
      Pixel* row = line(y);
      for (int x = 0; x < kCellWidth; ++x) row[x] = (glyph[y] & (0x80u >> x)) != 0 ? ink : paper;
    }
  } else {
    for (int y = 0; y < kCellHeight; ++y) {
      Pixel* row = line(y);
      for (int x = 0; x < kCellWidth; ++x) {
        if ((glyph[y] & (0x80u >> x)) != 0) row[x] = ink;
      }
    }
  }
}
