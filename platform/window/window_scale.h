// window_scale.h: how large the window opens, decided without a window: a whole number of screen
// pixels for each of the picture's in both directions, so the picture stays sharp, either chosen
// or the largest that leaves the window within a share of the screen.
#pragma once

inline constexpr int kLargestWindowScale = 8;

struct WindowScale {
  bool automatic = false;  // fitted to the screen; `factor` is then not read
  int factor = 1;          // 1 to kLargestWindowScale
  bool operator==(const WindowScale&) const = default;
};

// The factor to open at for a picture of this size on a screen area of this size: the one chosen,
// or the largest, at least 1, at which the window stays within 80 % of the area's width and height.
int window_scale_factor(WindowScale scale, int picture_width, int picture_height, int area_width,
                        int area_height);
