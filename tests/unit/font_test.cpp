// The 8 x 16 font table: known glyphs of the VGA code page 437 font.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/text.h"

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

}  // namespace
