// screen.h: the screen and the loaded images, as the rest of the platform sees them.
//
// The game thread draws; the housekeeping thread copies the screen while automatic presentation
// is on. Both hold screen_mutex() while they touch the pixels, so an automatically presented
// picture is always a screen between two drawing operations.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/layer.h"

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // rows top to bottom, no gaps
};

std::mutex& screen_mutex();

// The current screen; empty (0 x 0) before open_screen. Hold screen_mutex() while using it.
Image& screen_image();

// A count that has grown whenever the screen may have changed since it was last read: at every
// drawing operation, and whenever screen_image() hands the screen out. Any thread.
std::uint64_t screen_changes();

// Puts a screen of `width` x `height` pixels, each 0, in place of the current one; the size is
// one that open_screen has checked.
void replace_screen(int width, int height);

// Sets every pixel of the screen to `colour`.
void fill_screen(Pixel colour);

// Registers an image and returns its new handle (-2, -3, ...).
ImageHandle add_image(Image image);

// Copies the whole screen, its size included, into `destination` under one hold of
// screen_mutex(), so the copy is always a screen between two drawing operations.
void copy_screen(Image& destination);

// Round to nearest, ties to even: 2.5 -> 2, 3.5 -> 4, -0.5 -> 0.
int round_to_even(float value);
