// picture_placement.h: where the picture goes in the window's drawing area.
#pragma once

enum class Placement {
  fit,        // as large as fits with its shape kept: one to one when the area is its size
  centred,    // one to one in the middle
  integer,    // the largest whole-number scale that fits, in the middle
  stretched,  // fills the whole area
};

struct PlacedRect {
  int x, y, width, height;  // from the area's top-left corner
  bool operator==(const PlacedRect&) const = default;
};

PlacedRect place_picture(Placement placement, int picture_width, int picture_height, int area_width,
                         int area_height);

// Alt+Enter's cycle: the window, then four full-screen placements, then the window again.
struct ScreenMode {
  bool full_screen = false;
  Placement placement = Placement::fit;
};
ScreenMode next_screen_mode(ScreenMode mode);
