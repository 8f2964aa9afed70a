// font.h: the 8 x 16 font that every text of the platform is written in, and the one function
// that paints its glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/layer.h"

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// The font: 256 glyphs of 16 rows, one byte a row, most significant bit leftmost.
extern const std::uint8_t kFont8x16[256][16];

// Paints the glyph of `character` into `pixels`, a picture whose rows are `width` pixels long,
// with the cell's top-left corner at (left, top): the glyph's pixels in `ink`, the rest of the
// cell in `background`, or left as they are without one. The whole cell lies inside the picture.
void paint_glyph(std::span<Pixel> pixels, int width, int left, int top, unsigned char character,
                 Pixel ink, std::optional<Pixel> background);
