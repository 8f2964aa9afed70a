#include "platform/window/window_scale.h"

#include <algorithm>

namespace {

// The window may take this share of the screen: 4 / 5, room left for a panel and the title bar.
constexpr long long kShareNumerator = 4;
constexpr long long kShareDenominator = 5;

// The largest factor at which `picture` pixels stay within the share of `area` pixels; 0 for a
// picture not yet shown.
long long largest_within(int picture, int area) {
  if (picture <= 0) return 0;
  return area * kShareNumerator / (picture * kShareDenominator);
}

}  // namespace

int window_scale_factor(WindowScale scale, int picture_width, int picture_height, int area_width,
                        int area_height) {
  if (!scale.automatic) return std::clamp(scale.factor, 1, kLargestWindowScale);
  const long long fitting = std::min(largest_within(picture_width, area_width),
                                     largest_within(picture_height, area_height));
  return static_cast<int>(std::clamp<long long>(fitting, 1, kLargestWindowScale));
}
