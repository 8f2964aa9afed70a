// canvas.h: small pictures drawn beside the screen (the error dialog, the pace notice): boxes,
// frames and lines of text in the game's font.
#pragma once

#include <string_view>
#include <vector>

#include "platform/layer.h"

struct CanvasBox {
  int x, y, width, height;
};

class Canvas {
 public:
  Canvas(int width, int height, Pixel background);

  void fill(const CanvasBox& box, Pixel colour);
  // A one-pixel frame just inside `box`: its top and left edges in one colour, the others in
  // another, for a raised or sunken look.
  void frame(const CanvasBox& box, Pixel top_left, Pixel bottom_right);
  // Glyph pixels only, in `ink`: what is under the rest of each cell shows through.
  void text(int x, int y, std::string_view line, Pixel ink);

  // The picture, rows top to bottom; the canvas is empty afterwards.
  std::vector<Pixel> take();

 private:
  void put(int x, int y, Pixel colour);

  int width_;
  std::vector<Pixel> pixels_;
};
