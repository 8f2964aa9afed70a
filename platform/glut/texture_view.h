// texture_view.h: shows a block of 0xAARRGGBB pixels in the current GL context, never blurred.
#pragma once

#include <cstdint>

#include "platform/backend.h"

class TextureView {
 public:
  // Uploads a picture; the texture is remade only when the size changes.
  void upload(const Pixel* pixels, int width, int height);
  // Clears the drawing area to black and draws the picture into `where`.
  void draw(int area_width, int area_height, PlacedRect where) const;
  // Draws the picture into `where` over what the drawing area shows.
  void draw_over(int area_width, int area_height, PlacedRect where) const;
  bool empty() const { return width_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  unsigned texture_ = 0;
  int width_ = 0;
  int height_ = 0;
};
