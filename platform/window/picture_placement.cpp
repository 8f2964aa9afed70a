/*
 * Works out the picture's rectangle from sizes alone and steps through the screen modes, keeping
 * no state. Three placements are centred in the area; stretched, and a picture without a size,
 * take the whole area.
 */
#include "platform/window/picture_placement.h"

#include <algorithm>

namespace {

// A picture larger than the area gets negative offsets, so it overhangs on both sides.
PlacedRect centre(int width, int height, int area_width, int area_height) {
  return {(area_width - width) / 2, (area_height - height) / 2, width, height};
}

}  // namespace

PlacedRect place_picture(Placement placement, int picture_width, int picture_height, int area_width,
                         int area_height) {
  // Returning here also keeps the divisions below from dividing by zero.
  if (picture_width <= 0 || picture_height <= 0) return {0, 0, area_width, area_height};
  switch (placement) {
    case Placement::centred:
      return centre(picture_width, picture_height, area_width, area_height);
    case Placement::integer: {
      const int scale =
          std::max(1, std::min(area_width / picture_width, area_height / picture_height));
      return centre(picture_width * scale, picture_height * scale, area_width, area_height);
    }
    case Placement::fit: {
      // Compare area_width / area_height with the picture's shape in whole numbers.
      const long long wide = static_cast<long long>(area_width) * picture_height;
      const long long tall = static_cast<long long>(area_height) * picture_width;
      // The area is at least as wide in shape as the picture, so height is the limit. For 640 x
      // 480 on 1920 x 1080, wide is 921600 and tall 691200, giving a width of 691200 / 480 = 1440.
      if (wide >= tall) {
        const int width = static_cast<int>(tall / picture_height);
        return centre(width, area_height, area_width, area_height);
      }
      const int height = static_cast<int>(wide / picture_width);
      return centre(area_width, height, area_width, area_height);
    }
    case Placement::stretched:
      break;
  }
  return {0, 0, area_width, area_height};
}

ScreenMode next_screen_mode(ScreenMode mode) {
  // Entering full screen always starts at centred, whatever placement the window had.
  if (!mode.full_screen) return {true, Placement::centred};
  switch (mode.placement) {
    case Placement::centred:
      return {true, Placement::integer};
    case Placement::integer:
      return {true, Placement::fit};
    case Placement::fit:
      return {true, Placement::stretched};
    case Placement::stretched:
      break;
  }
  return {false, Placement::fit};
}
