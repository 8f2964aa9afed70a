// blend.cpp: the blend of blend.h, written once with GCC and Clang vector types and compiled
// once for each path.
//
// The arithmetic is single precision, operation by operation, as written: this file is compiled
// with -ffp-contract=off (platform/CMakeLists.txt) so that no compiler fuses a * s + b * d into a
// fused multiply-add, whose single rounding would change results.
#include "platform/blend.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kLanes = 8;
using Lanes = std::uint32_t __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));
using SignedLanes = std::int32_t __attribute__((vector_size(kLanes * sizeof(std::int32_t))));
using FloatLanes = float __attribute__((vector_size(kLanes * sizeof(float))));

// Values below 2^31 as floats, by the signed conversion that every vector unit has. (The builtin
// rather than std::bit_cast: no call may pass these vectors, even unoptimised, as the AVX2 path
// passes them in registers that a function built without AVX does not read.)
[[gnu::always_inline]] inline FloatLanes to_float(Lanes values) {
  return __builtin_convertvector(__builtin_bit_cast(SignedLanes, values), FloatLanes);
}

// Round to nearest, ties to even, for 0 <= value < 2^22. The sum with 1.5 * 2^23 lies where
// floats are one apart, so the addition itself rounds `value` to a whole number as IEEE
// arithmetic does in its default mode, ties to even, and that number is the sum's low bits.
[[gnu::always_inline]] inline Lanes round_lanes(FloatLanes value) {
  constexpr float kWholeNumbersApart = 12582912.0f;
  return __builtin_bit_cast(Lanes, value + kWholeNumbersApart) -
         __builtin_bit_cast(std::uint32_t, kWholeNumbersApart);
}

// One colour channel, at bit `shift`, of eight pixels: round(a * s + b * d).
[[gnu::always_inline]] inline Lanes mix_channel(FloatLanes a, FloatLanes b, Lanes source,
                                                Lanes screen, int shift) {
  const FloatLanes source_part = a * to_float(source >> shift & 0xFF);
  const FloatLanes screen_part = b * to_float(screen >> shift & 0xFF);
  return round_lanes(source_part + screen_part);
}

// Eight image pixels over eight screen pixels. Alphas 0 and 255 need no rule of their own: a is
// then exactly 0 or 1, so the sums are d or s, and the new alpha the screen's or 255.
[[gnu::always_inline]] inline Lanes blend_lanes(Lanes source, Lanes screen) {
  const Lanes source_alpha = source >> 24;
  const FloatLanes a = to_float(source_alpha) / 255.0f;
  const FloatLanes b = 1.0f - a;
  const Lanes mixed = mix_channel(a, b, source, screen, 16) << 16 |
                      mix_channel(a, b, source, screen, 8) << 8 |
                      mix_channel(a, b, source, screen, 0);
  // Half of each: the low bit of every channel goes, so no channel carries into the next.
  const Lanes halves = (source >> 1 & 0x7F7F7F) + (screen >> 1 & 0x7F7F7F);
  const Lanes colour = (source_alpha == 127 || source_alpha == 128) ? halves : mixed;
  const FloatLanes screen_kept = 1.0f - to_float(screen >> 24) / 255.0f;
  const Lanes alpha = round_lanes(255.0f * (1.0f - b * screen_kept));
  return alpha << 24 | colour;
}

[[gnu::always_inline]] inline void blend_span_in_lanes(const Pixel* source, Pixel* screen,
                                                       std::size_t count) {
  std::size_t done = 0;
  for (; done + kLanes <= count; done += kLanes) {
    Lanes image_pixels;
    Lanes screen_pixels;
    std::memcpy(&image_pixels, source + done, sizeof image_pixels);
    std::memcpy(&screen_pixels, screen + done, sizeof screen_pixels);
    const Lanes blended = blend_lanes(image_pixels, screen_pixels);
    std::memcpy(screen + done, &blended, sizeof blended);
  }
  if (done == count) return;
  // The last few pixels take one more round, padded with zeros whose results are dropped.
  const std::size_t rest = (count - done) * sizeof(Pixel);
  Lanes image_pixels{};
  Lanes screen_pixels{};
  std::memcpy(&image_pixels, source + done, rest);
  std::memcpy(&screen_pixels, screen + done, rest);
  const Lanes blended = blend_lanes(image_pixels, screen_pixels);
  std::memcpy(screen + done, &blended, rest);
}

void blend_span_baseline(const Pixel* source, Pixel* screen, std::size_t count) {
  blend_span_in_lanes(source, screen, count);
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx2")]] void blend_span_avx2(const Pixel* source, Pixel* screen,
                                             std::size_t count) {
  blend_span_in_lanes(source, screen, count);
}
#endif

}  // namespace

BlendSpan blend_span_of(BlendPath path) {
  switch (path) {
    case BlendPath::baseline:
      return blend_span_baseline;
    case BlendPath::avx2:
#if defined(__x86_64__) || defined(__i386__)
      __builtin_cpu_init();
      if (__builtin_cpu_supports("avx2")) return blend_span_avx2;
#endif
      return nullptr;
  }
  return nullptr;
}

BlendPath chosen_blend_path() {
  static const BlendPath chosen =
      blend_span_of(BlendPath::avx2) != nullptr ? BlendPath::avx2 : BlendPath::baseline;
  return chosen;
}

void blend_span(const Pixel* source, Pixel* screen, std::size_t count) {
  static const BlendSpan chosen = blend_span_of(chosen_blend_path());
  chosen(source, screen, count);
}
