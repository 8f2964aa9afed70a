// Tests of the blend: every path that this machine runs gives the bits of the plain formula, for
// every source alpha with every pair of channel values and every screen alpha, and touches
// exactly the pixels it is given.
#include "platform/blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/blend_reference.h"

namespace {

// 65536 pixel pairs: pair i puts its high byte h and its low byte l as the (image, screen) red
// values, so red meets every pair of values; green takes the pairs swapped, blue a mix of both,
// and the screen alpha runs through all 256 values alongside. The image alpha is left to the test.
struct PixelPairs {
  std::vector<Pixel> source_colour;
  std::vector<Pixel> screen;
};

PixelPairs every_pair() {
  PixelPairs pairs{std::vector<Pixel>(65536), std::vector<Pixel>(65536)};
  for (Pixel i = 0; i < 65536; ++i) {
    const Pixel h = i >> 8;
    const Pixel l = i & 0xFF;
    pairs.source_colour[i] = h << 16 | l << 8 | (h ^ l);
    pairs.screen[i] = ((l * 7 + h) & 0xFF) << 24 | l << 16 | h << 8 | ((h + l) & 0xFF);
  }
  return pairs;
}

constexpr BlendPath kPaths[] = {BlendPath::baseline, BlendPath::avx2, BlendPath::avx512};

std::string path_name(BlendPath path) {
  switch (path) {
    case BlendPath::baseline:
      return "Baseline";
    case BlendPath::avx2:
      return "Avx2";
    case BlendPath::avx512:
      return "Avx512";
  }
  return "Unknown";
}

class EachBlendPath : public testing::TestWithParam<BlendPath> {
 protected:
  void SetUp() override {
    blend = blend_span_of(GetParam());
    if (blend == nullptr) GTEST_SKIP() << "this processor or build cannot run this path";
  }
  BlendSpan blend = nullptr;
};

// 2^24 colour cases (every source alpha, source value and screen value) and 2^16 alpha cases
// (every source alpha and screen alpha), for each path in turn; the plain formula is worked out
// once for all of them.
TEST(EveryBlendPath, GivesThePlainFormulasBitsForEveryAlphaAndEveryPairOfValues) {
  std::vector<BlendPath> paths;
  for (const BlendPath path : kPaths) {
    if (blend_span_of(path) != nullptr) paths.push_back(path);
  }
  // Raw loops over raw pointers: the unoptimised sanitizer build runs these 2^24 cases too.
  const PixelPairs pairs = every_pair();
  const Pixel* screen = pairs.screen.data();
  std::vector<Pixel> source(65536);
  std::vector<std::uint8_t> channel(65536);  // the plain formula's [s << 8 | d]
  std::uint8_t alpha[256];                   // and its [da]
  std::vector<Pixel> wanted(65536);
  std::vector<Pixel> blended(65536);
  int wrong = 0;
  for (Pixel source_alpha = 0; source_alpha < 256 && wrong < 5; ++source_alpha) {
    const int sa = static_cast<int>(source_alpha);
    for (int s = 0; s < 256; ++s) {
      for (int d = 0; d < 256; ++d) {
        channel[static_cast<std::size_t>(s << 8 | d)] =
            static_cast<std::uint8_t>(reference_channel(sa, s, d));
      }
      alpha[s] = static_cast<std::uint8_t>(reference_alpha(sa, s));
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      source[i] = source_alpha << 24 | pairs.source_colour[i];
      Pixel pixel = Pixel{alpha[screen[i] >> 24]} << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        pixel |= Pixel{channel[(source[i] >> shift & 0xFF) << 8 | (screen[i] >> shift & 0xFF)]}
                 << shift;
      }
      wanted[i] = pixel;
    }
    for (const BlendPath path : paths) {
      blended = pairs.screen;
      blend_span_of(path)(source.data(), blended.data(), blended.size());
      if (blended == wanted) continue;
      for (std::size_t i = 0; i < blended.size() && wrong < 5; ++i) {
        if (blended[i] == wanted[i]) continue;
        ADD_FAILURE() << path_name(path) << std::hex << ": 0x" << source[i] << " over 0x"
                      << screen[i] << " gave 0x" << blended[i] << ", should be 0x" << wanted[i];
        ++wrong;
      }
    }
  }
  RecordProperty("paths", static_cast<int>(paths.size()));
}

// Spans of every length around the block size, starting off any alignment: each pixel of the
// span is blended and not one pixel past it is written.
TEST_P(EachBlendPath, BlendsExactlyTheSpanItIsGiven) {
  constexpr Pixel kUntouched = 0x12345678;
  for (std::size_t start = 0; start < 3; ++start) {
    for (std::size_t count = 0; count <= 33; ++count) {
      SCOPED_TRACE(testing::Message() << "start " << start << ", count " << count);
      std::vector<Pixel> source(start + count + 8);
      std::vector<Pixel> screen(source.size(), kUntouched);
      for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] =
            static_cast<Pixel>((i * 37 + 1) % 256) << 24 | static_cast<Pixel>(i * 0x9E3779B9u) >> 8;
      }
      std::vector<Pixel> expected = screen;
      for (std::size_t i = start; i < start + count; ++i) {
        expected[i] = reference_pixel(source[i], screen[i]);
      }
      blend(source.data() + start, screen.data() + start, count);
      EXPECT_EQ(screen, expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Blend, EachBlendPath, testing::ValuesIn(kPaths),
                         [](const testing::TestParamInfo<BlendPath>& param) {
                           return path_name(param.param);
                         });

TEST(BlendPathChoice, TheBaselineRunsEverywhereAndTheWidestPathThatRunsIsChosen) {
  EXPECT_NE(blend_span_of(BlendPath::baseline), nullptr);
  BlendPath widest = BlendPath::baseline;
  for (const BlendPath path : kPaths) {
    if (blend_span_of(path) != nullptr) widest = path;
  }
  EXPECT_EQ(chosen_blend_path(), widest);
}

}  // namespace
