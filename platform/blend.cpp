// blend.cpp: the blend of blend.h, written once with GCC and Clang vector types and compiled
// once for each path.
//
// The arithmetic is single precision, operation by operation, as written: this file is compiled
// with -ffp-contract=off (platform/CMakeLists.txt) so that no compiler fuses a * s + b * d into a
// fused multiply-add, whose single rounding would change results.
#include "platform/blend.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// GCC and Clang vector types of n lanes, 32 bits each; the code below is written once for any n.
template <std::size_t n>
struct LaneTypes;
template <>
struct LaneTypes<8> {
  using Unsigned = std::uint32_t __attribute__((vector_size(32)));
  using Signed = std::int32_t __attribute__((vector_size(32)));
  using Float = float __attribute__((vector_size(32)));
};
template <>
struct LaneTypes<16> {
  using Unsigned = std::uint32_t __attribute__((vector_size(64)));
  using Signed = std::int32_t __attribute__((vector_size(64)));
  using Float = float __attribute__((vector_size(64)));
};

// Every helper is inlined: no call may pass these vectors, even unoptimised, as a path built for
// wider registers passes them where a function built without them does not look (hence also
// __builtin_bit_cast rather than std::bit_cast).

// Values below 2^31 as floats, by the signed conversion that every vector unit has.
template <typename Lanes>
[[gnu::always_inline]] inline auto to_float(Lanes values) {
  constexpr std::size_t n = sizeof(Lanes) / sizeof(Pixel);
  return __builtin_convertvector(__builtin_bit_cast(typename LaneTypes<n>::Signed, values),
                                 typename LaneTypes<n>::Float);
}

// Round to nearest, ties to even, for 0 <= value < 256, as IEEE addition does in its default mode:
// the sum with 1.5 * 2^23 lies where floats are one apart, so the addition itself rounds `value`
// to a whole number, and that number is the low byte of the sum's bits (whose other bits do not
// reach into the low 16 bits).
template <typename Floats>
[[gnu::always_inline]] inline auto rounded_into_low_byte(Floats value) {
  constexpr std::size_t n = sizeof(Floats) / sizeof(float);
  return __builtin_bit_cast(typename LaneTypes<n>::Unsigned, value + 12582912.0f);
}

// One colour channel, at bit `shift`, of n pixels: round(a * s + b * d), in the low byte.
template <typename Lanes, typename Floats>
[[gnu::always_inline]] inline Lanes mix_channel(Floats a, Floats b, Lanes source, Lanes screen,
                                                int shift) {
  const Floats source_part = a * to_float(source >> shift & 0xFF);
  const Floats screen_part = b * to_float(screen >> shift & 0xFF);
  return rounded_into_low_byte(source_part + screen_part);
}

// n image pixels over n screen pixels. Alphas 0 and 255 need no rule of their own: a is then
// exactly 0 or 1, so the sums are d or s, and the new alpha the screen's or 255.
template <typename Lanes>
[[gnu::always_inline]] inline Lanes blend_lanes(Lanes source, Lanes screen) {
  const Lanes source_alpha = source >> 24;
  const auto a = to_float(source_alpha) / 255.0f;
  const auto b = 1.0f - a;
  // The rounded bytes shifted into place. Each sum's bits are 0x4B40 over 0x00 and the byte, so
  // shifted left by 16 or 24 nothing but the byte is left: red and alpha need no mask, and green
  // and blue share one.
  const Lanes red = mix_channel(a, b, source, screen, 16) << 16;
  const Lanes green_blue =
      (mix_channel(a, b, source, screen, 8) << 8 | mix_channel(a, b, source, screen, 0)) & 0xFFFF;
  // Half of each: the low bit of every channel goes, so no channel carries into the next.
  const Lanes halves = (source >> 1 & 0x7F7F7F) + (screen >> 1 & 0x7F7F7F);
  // All ones where the alpha is 127 or 128, by arithmetic alone (GCC lowers comparisons of the
  // widest vectors lane by lane): (sa - 127) >> 1 is 0 just for those two and at least 1 for any
  // other alpha, below 2^31, so taking 1 away leaves the sign bit set just for those two.
  using Signed = typename LaneTypes<sizeof(Lanes) / sizeof(Pixel)>::Signed;
  const Lanes halving =
      __builtin_bit_cast(Lanes, __builtin_bit_cast(Signed, ((source_alpha - 127) >> 1) - 1) >> 31);
  const Lanes colour = (halves & halving) | ((red | green_blue) & ~halving);
  const auto screen_kept = 1.0f - to_float(screen >> 24) / 255.0f;
  const Lanes alpha = rounded_into_low_byte(255.0f * (1.0f - b * screen_kept)) << 24;
  return alpha | colour;
}

// The same for pixels already in registers. It takes them by reference: Clang will not let a
// function built for wider registers pass them by value to one built without.
template <typename Lanes>
[[gnu::always_inline]] inline void blend_in_place(const Lanes& source, Lanes& screen) {
  screen = blend_lanes(source, screen);
}

// Blends every whole block of n pixels in the span; returns how many pixels those blocks cover.
template <std::size_t n>
[[gnu::always_inline]] inline std::size_t blend_whole_blocks(const Pixel* source, Pixel* screen,
                                                             std::size_t count) {
  using Lanes = typename LaneTypes<n>::Unsigned;
  std::size_t done = 0;
  for (; done + n <= count; done += n) {
    Lanes image_pixels;
    Lanes screen_pixels;
    std::memcpy(&image_pixels, source + done, sizeof image_pixels);
    std::memcpy(&screen_pixels, screen + done, sizeof screen_pixels);
    const Lanes blended = blend_lanes(image_pixels, screen_pixels);
    std::memcpy(screen + done, &blended, sizeof blended);
  }
  return done;
}

// The pixels after the whole blocks, fewer than a block, are read and written with masks where
// the processor has them, so that the sprites' short runs cost one block each.

void blend_span_baseline(const Pixel* source, Pixel* screen, std::size_t count) {
  using Lanes = LaneTypes<8>::Unsigned;
  const std::size_t done = blend_whole_blocks<8>(source, screen, count);
  const std::size_t rest = count - done;
  if (rest == 0) return;
  // One more block, padded with zeros whose results are dropped.
  Lanes image_pixels{};
  Lanes screen_pixels{};
  for (std::size_t i = 0; i < rest; ++i) {
    image_pixels[i] = source[done + i];
    screen_pixels[i] = screen[done + i];
  }
  const Lanes blended = blend_lanes(image_pixels, screen_pixels);
  for (std::size_t i = 0; i < rest; ++i) screen[done + i] = blended[i];
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx2")]] void blend_span_avx2(const Pixel* source, Pixel* screen,
                                             std::size_t count) {
  using Lanes = LaneTypes<8>::Unsigned;
  const std::size_t done = blend_whole_blocks<8>(source, screen, count);
  const auto rest = static_cast<int>(count - done);
  if (rest == 0) return;
  const __m256i mask =
      _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const auto* image_part = reinterpret_cast<const int*>(source + done);
  auto* screen_part = reinterpret_cast<int*>(screen + done);
  const auto image_pixels = __builtin_bit_cast(Lanes, _mm256_maskload_epi32(image_part, mask));
  auto screen_pixels = __builtin_bit_cast(Lanes, _mm256_maskload_epi32(screen_part, mask));
  blend_in_place(image_pixels, screen_pixels);
  _mm256_maskstore_epi32(screen_part, mask, __builtin_bit_cast(__m256i, screen_pixels));
}

[[gnu::target("avx512f")]] void blend_span_avx512(const Pixel* source, Pixel* screen,
                                                  std::size_t count) {
  using Lanes = LaneTypes<16>::Unsigned;
  const std::size_t done = blend_whole_blocks<16>(source, screen, count);
  const std::size_t rest = count - done;
  if (rest == 0) return;
  const auto mask = static_cast<__mmask16>((1u << rest) - 1);
  const auto image_pixels =
      __builtin_bit_cast(Lanes, _mm512_maskz_loadu_epi32(mask, source + done));
  auto screen_pixels = __builtin_bit_cast(Lanes, _mm512_maskz_loadu_epi32(mask, screen + done));
  blend_in_place(image_pixels, screen_pixels);
  _mm512_mask_storeu_epi32(screen + done, mask, __builtin_bit_cast(__m512i, screen_pixels));
}
#endif

}  // namespace

BlendSpan blend_span_of(BlendPath path) {
  switch (path) {
    case BlendPath::baseline:
      return blend_span_baseline;
#if defined(__x86_64__) || defined(__i386__)
    case BlendPath::avx2:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2") ? blend_span_avx2 : nullptr;
    case BlendPath::avx512:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx512f") ? blend_span_avx512 : nullptr;
#else
    case BlendPath::avx2:
    case BlendPath::avx512:
      return nullptr;
#endif
  }
  return nullptr;
}

BlendPath chosen_blend_path() {
  static const BlendPath chosen = [] {
    for (const BlendPath path : {BlendPath::avx512, BlendPath::avx2}) {
      if (blend_span_of(path) != nullptr) return path;
    }
    return BlendPath::baseline;
  }();
  return chosen;
}

void blend_span(const Pixel* source, Pixel* screen, std::size_t count) {
  static const BlendSpan chosen = blend_span_of(chosen_blend_path());
  chosen(source, screen, count);
}
