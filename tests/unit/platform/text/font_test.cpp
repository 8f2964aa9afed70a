// The 8 x 16 font: known glyphs of the VGA code page 437 font, and painting a glyph.
#include "platform/text/font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using Rows = std::array<std::uint8_t, 16>;

struct KnownGlyph {
  int code;
  Rows rows;
};

const KnownGlyph kKnownGlyphs[] = {
    {0, {}},
    {' ', {}},
    // The broken bar: a gap in row 6 splits it in two.
    {'|', {0, 0, 0x18, 0x18, 0x18, 0x18, 0, 0x18, 0x18, 0x18, 0x18, 0x18, 0, 0, 0, 0}},
    {'A', {0, 0, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0, 0, 0, 0}},
    {':', {0, 0, 0, 0, 0x18, 0x18, 0, 0, 0, 0x18, 0x18, 0, 0, 0, 0, 0}},
    {0xB3,
     {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,
      0x18}},
    {0xC4, {0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
    {0xDB,
     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF}},
    {0xFF, {}},
};

TEST(FontTest, KnownGlyphsMatchTheVgaFont) {
  for (const KnownGlyph& glyph : kKnownGlyphs) {
    for (int row = 0; row < 16; ++row) {
      EXPECT_EQ(kFont8x16[glyph.code][row], glyph.rows[static_cast<std::size_t>(row)])
          << "glyph " << glyph.code << " row " << row;
    }
  }
}

// A glyph painted inside a larger picture: only its own cell changes, its ink where the font's
// bits are set and the background (or what was there) elsewhere.
TEST(FontTest, PaintGlyphPaintsItsCellAndNothingElse) {
  constexpr int kWidth = 13;
  constexpr int kHeight = 20;
  constexpr int kLeft = 3;
  constexpr int kTop = 2;
  constexpr Pixel kInk = 0xFF00FF00;
  constexpr Pixel kUnder = 0x12345678;
  for (const std::optional<Pixel> background : {std::optional<Pixel>{0xFF0000FF}, {}}) {
    std::vector<Pixel> picture(kWidth * kHeight, kUnder);
    paint_glyph(picture, kWidth, kLeft, kTop, 'A', kInk, background);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int column = x - kLeft;
        const int row = y - kTop;
        Pixel expected = kUnder;
        if (column >= 0 && column < kCellWidth && row >= 0 && row < kCellHeight) {
          const bool lit = (kFont8x16['A'][row] & (0x80 >> column)) != 0;
          expected = lit ? kInk : background.value_or(kUnder);
        }
        ASSERT_EQ(picture[static_cast<std::size_t>(y * kWidth + x)], expected)
            << "at " << x << "," << y << (background ? " on a background" : " see-through");
      }
    }
  }
}

}  // namespace
