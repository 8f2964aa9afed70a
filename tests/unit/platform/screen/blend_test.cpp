// Tests of the blend: every path that this machine runs gives the bits of the plain formula, for
// every source alpha with every pair of channel values and every screen alpha, and touches
// exactly the pixels it is given.
#include "platform/screen/blend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/blend_exhaustive.h"
#include "support/blend_reference.h"

namespace {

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
// (every source alpha and screen alpha), for each path in turn.
TEST(EveryBlendPath, GivesThePlainFormulasBitsForEveryAlphaAndEveryPairOfValues) {
  std::vector<BlendPath> paths;
  std::vector<BlendSpan> blends;
  for (const BlendPath path : kPaths) {
    if (blend_span_of(path) == nullptr) continue;
    paths.push_back(path);
    blends.push_back(blend_span_of(path));
  }
  for (const BlendMismatch& wrong : exhaustive_blend_mismatches(blends, 5)) {
    ADD_FAILURE() << path_name(paths[wrong.path]) << std::hex << ": 0x" << wrong.source
                  << " over 0x" << wrong.screen << " gave 0x" << wrong.blended << ", should be 0x"
                  << wrong.wanted;
  }
  RecordProperty("paths", static_cast<int>(paths.size()));
}

// The proof of the method: round(n / 255) in whole numbers, as every path works it out, gives the
// float steps' result for every input that is blended (alphas 127 and 128 halve their colours
// instead, but not their alpha).
TEST(WholeNumberBlend, EqualsTheFloatStepsForEveryInput) {
  const auto rounded_div255 = [](int n) { return (n + 128 + ((n + 128) >> 8)) >> 8; };
  int wrong = 0;
  for (int sa = 0; sa < 256; ++sa) {
    for (int s = 0; s < 256 && sa != 127 && sa != 128; ++s) {
      for (int d = 0; d < 256; ++d) {
        const int whole = rounded_div255(sa * s + (255 - sa) * d);
        if (whole != reference_channel(sa, s, d) && ++wrong <= 5) {
          ADD_FAILURE() << "colour: sa " << sa << ", s " << s << ", d " << d << " gave " << whole;
        }
      }
    }
    for (int da = 0; da < 256; ++da) {
      const int whole = rounded_div255(255 * (sa + da) - sa * da);
      if (whole != reference_alpha(sa, da) && ++wrong <= 5) {
        ADD_FAILURE() << "alpha: sa " << sa << ", da " << da << " gave " << whole;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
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
