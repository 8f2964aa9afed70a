// blend_exhaustive.h: every blend path against the plain formula (blend_reference.h) for every
// source alpha with every pair of channel values and every screen alpha: 2^24 colour cases and
// 2^16 alpha cases in 2^24 pixels. Shared by the unit test and the browser's check of its path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/screen/blend.h"
#include "support/blend_reference.h"

struct BlendMismatch {
  std::size_t path;  // the index of the blend in the list given
  Pixel source;
  Pixel screen;
  Pixel blended;
  Pixel wanted;
};

// The pixels where `blends` differ from the plain formula, the first `limit` of them. Pixel pair i
// of each source alpha puts its high byte h and its low byte l as the (image, screen) red values,
// so red meets every pair of values; green takes the pairs swapped, blue a mix of both, and the
// screen alpha runs through all 256 values alongside. The formula is worked out once for all
// paths, in raw loops over raw pointers: the unoptimised sanitizer build runs these cases too.
inline std::vector<BlendMismatch> exhaustive_blend_mismatches(const std::vector<BlendSpan>& blends,
                                                              std::size_t limit) {
  std::vector<Pixel> source_colour(65536);
  std::vector<Pixel> screen(65536);
  for (Pixel i = 0; i < 65536; ++i) {
    const Pixel h = i >> 8;
    const Pixel l = i & 0xFF;
    source_colour[i] = h << 16 | l << 8 | (h ^ l);
    screen[i] = ((l * 7 + h) & 0xFF) << 24 | l << 16 | h << 8 | ((h + l) & 0xFF);
  }
  std::vector<Pixel> source(65536);
  std::vector<std::uint8_t> channel(65536);  // the plain formula's [s << 8 | d]
  std::uint8_t alpha[256];                   // and its [da]
  std::vector<Pixel> wanted(65536);
  std::vector<Pixel> blended(65536);
  std::vector<BlendMismatch> mismatches;
  for (Pixel source_alpha = 0; source_alpha < 256 && mismatches.size() < limit; ++source_alpha) {
    const int sa = static_cast<int>(source_alpha);
    for (int s = 0; s < 256; ++s) {
      for (int d = 0; d < 256; ++d) {
        channel[static_cast<std::size_t>(s << 8 | d)] =
            static_cast<std::uint8_t>(reference_channel(sa, s, d));
      }
      alpha[s] = static_cast<std::uint8_t>(reference_alpha(sa, s));
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      source[i] = source_alpha << 24 | source_colour[i];
      Pixel pixel = Pixel{alpha[screen[i] >> 24]} << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        pixel |= Pixel{channel[(source[i] >> shift & 0xFF) << 8 | (screen[i] >> shift & 0xFF)]}
                 << shift;
      }
      wanted[i] = pixel;
    }
    for (std::size_t path = 0; path < blends.size(); ++path) {
      blended = screen;
      blends[path](source.data(), blended.data(), blended.size());
      if (blended == wanted) continue;
      for (std::size_t i = 0; i < blended.size() && mismatches.size() < limit; ++i) {
        if (blended[i] != wanted[i]) {
          mismatches.push_back(BlendMismatch{path, source[i], screen[i], blended[i], wanted[i]});
        }
      }
    }
  }
  return mismatches;
}
