/*
 * Keeps the picture as one row-by-row vector of pixels, which boxes and frames fill through put
 * and text through paint_glyph. Since put does not clip, boxes must lie inside the picture. Taking
 * the pixels comes last, as it leaves no storage to draw into.
 */
#include "platform/window/canvas.h"

#include <utility>

#include "platform/text/font.h"

Canvas::Canvas(int width, int height, Pixel background)
    : width_(width),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

void Canvas::fill(const CanvasBox& box, Pixel colour) {
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) put(x, y, colour);
  }
}

void Canvas::frame(const CanvasBox& box, Pixel top_left, Pixel bottom_right) {
  fill({box.x, box.y, box.width, 1}, top_left);
  fill({box.x, box.y, 1, box.height}, top_left);
  // Drawn after the light edges, so the top right and bottom left corners end up in bottom_right.
  fill({box.x, box.y + box.height - 1, box.width, 1}, bottom_right);
  fill({box.x + box.width - 1, box.y, 1, box.height}, bottom_right);
}

void Canvas::text(int x, int y, std::string_view line, Pixel ink) {
  for (const unsigned char character : line) {
    paint_glyph(pixels_, width_, x, y, character, ink, std::nullopt);
    x += kCellWidth;
  }
}

std::vector<Pixel> Canvas::take() {
  return std::move(pixels_);
}

void Canvas::put(int x, int y, Pixel colour) {
  pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
}
