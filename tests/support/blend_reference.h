// blend_reference.h: the blend rules written out plainly, one channel at a time, one operation a
// statement, as the reference that every faster blend must match bit for bit. Source alpha 0
// leaves the screen pixel, 255 replaces it.
#pragma once

#include <cmath>

#include "platform/layer.h"

inline int reference_channel(int source_alpha, int s, int d) {
  if (source_alpha == 0) return d;
  if (source_alpha == 255) return s;
  if (source_alpha == 127 || source_alpha == 128) return s / 2 + d / 2;
  const float a = static_cast<float>(source_alpha) / 255.0f;
  const float source_part = a * static_cast<float>(s);
  const float screen_part = (1.0f - a) * static_cast<float>(d);
  const float sum = source_part + screen_part;
  return static_cast<int>(std::nearbyint(sum));
}

inline int reference_alpha(int source_alpha, int screen_alpha) {
  if (source_alpha == 0) return screen_alpha;
  if (source_alpha == 255) return 255;
  const float source_kept = 1.0f - static_cast<float>(source_alpha) / 255.0f;
  const float screen_kept = 1.0f - static_cast<float>(screen_alpha) / 255.0f;
  const float kept = source_kept * screen_kept;
  return static_cast<int>(std::nearbyint(255.0f * (1.0f - kept)));
}

inline Pixel reference_pixel(Pixel source, Pixel screen) {
  const int source_alpha = static_cast<int>(source >> 24);
  Pixel result = static_cast<Pixel>(reference_alpha(source_alpha, static_cast<int>(screen >> 24)))
                 << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const int s = static_cast<int>(source >> shift & 0xFF);
    const int d = static_cast<int>(screen >> shift & 0xFF);
    result |= static_cast<Pixel>(reference_channel(source_alpha, s, d)) << shift;
  }
  return result;
}
