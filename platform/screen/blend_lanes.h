// blend_lanes.h: the blend of blend.h for the pixels in one vector register, written once for
// every width with GCC and Clang vector types. Each path's file includes it and is compiled for
// its own instruction set (platform/CMakeLists.txt), which picks the few operations below that
// plain vector code does not say well.
//
// The formula in whole numbers: with n = sa * s + (255 - sa) * d for a colour channel and
// n = 255 * sa + (255 - sa) * da for the alpha (the same, with 255 for the source's value), the
// float steps of blend.h give exactly round(n / 255) for every input, which is
// (t + (t >> 8)) >> 8 = (t * 257) >> 16 with t = n + 128. No step exceeds 16 bits, so each
// channel takes a 16-bit lane: a pixel's blue and red share one 32-bit lane, its green and alpha
// another, and no value is ever unpacked or packed again.
//
// Everything here has internal linkage: each file compiles it for its own processor, and the
// linker must never hand one file's code to another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/layer.h"

#if defined(__SSE2__) || defined(__AVX2__) || defined(__AVX512BW__)
#include <immintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace {

// 16-bit and 32-bit lanes of a register of 16, 32 or 64 bytes (GCC sizes no vector by a template's
// parameter, hence one specialisation each).
template <std::size_t bytes>
struct VectorOf;
template <>
struct VectorOf<16> {
  using U16 = std::uint16_t __attribute__((vector_size(16)));
  using U32 = std::uint32_t __attribute__((vector_size(16)));
};
template <>
struct VectorOf<32> {
  using U16 = std::uint16_t __attribute__((vector_size(32)));
  using U32 = std::uint32_t __attribute__((vector_size(32)));
};
template <>
struct VectorOf<64> {
  using U16 = std::uint16_t __attribute__((vector_size(64)));
  using U32 = std::uint32_t __attribute__((vector_size(64)));
};

// Every helper is inlined: no call may pass these vectors, as a path built for wider registers
// passes them where a function built without them does not look.

// round(n / 255) from t = n + 128 below 2^16, in 16-bit lanes; one multiply where the processor
// has the high half of a 16-bit product.
template <typename U16>
[[gnu::always_inline]] inline U16 rounded_div255(U16 t) {
  return (t + (t >> 8)) >> 8;
}
#if defined(__SSE2__)
[[gnu::always_inline]] inline VectorOf<16>::U16 rounded_div255(VectorOf<16>::U16 t) {
  return __builtin_bit_cast(VectorOf<16>::U16,
                            _mm_mulhi_epu16(__builtin_bit_cast(__m128i, t), _mm_set1_epi16(257)));
}
#endif
#if defined(__AVX2__)
[[gnu::always_inline]] inline VectorOf<32>::U16 rounded_div255(VectorOf<32>::U16 t) {
  return __builtin_bit_cast(VectorOf<32>::U16, _mm256_mulhi_epu16(__builtin_bit_cast(__m256i, t),
                                                                  _mm256_set1_epi16(257)));
}
#endif
#if defined(__AVX512BW__)
[[gnu::always_inline]] inline VectorOf<64>::U16 rounded_div255(VectorOf<64>::U16 t) {
  return __builtin_bit_cast(VectorOf<64>::U16, _mm512_mulhi_epu16(__builtin_bit_cast(__m512i, t),
                                                                  _mm512_set1_epi16(257)));
}
#endif

// Whether any 32-bit lane is zero.
template <typename U32>
[[gnu::always_inline]] inline bool any_lane_zero(U32 lanes) {
  bool zero = false;
  for (std::size_t i = 0; i < sizeof(U32) / sizeof(std::uint32_t); ++i) zero |= lanes[i] == 0;
  return zero;
}
#if defined(__SSE2__)
[[gnu::always_inline]] inline bool any_lane_zero(VectorOf<16>::U32 lanes) {
  const __m128i zero_lanes =
      _mm_cmpeq_epi32(__builtin_bit_cast(__m128i, lanes), _mm_setzero_si128());
  return _mm_movemask_epi8(zero_lanes) != 0;
}
#endif
#if defined(__AVX2__)
[[gnu::always_inline]] inline bool any_lane_zero(VectorOf<32>::U32 lanes) {
  const __m256i zero_lanes =
      _mm256_cmpeq_epi32(__builtin_bit_cast(__m256i, lanes), _mm256_setzero_si256());
  return _mm256_movemask_epi8(zero_lanes) != 0;
}
#endif
#if defined(__AVX512BW__)
[[gnu::always_inline]] inline bool any_lane_zero(VectorOf<64>::U32 lanes) {
  return _mm512_cmpeq_epi32_mask(__builtin_bit_cast(__m512i, lanes), _mm512_setzero_si512()) != 0;
}
#endif
#if defined(__wasm_simd128__)
[[gnu::always_inline]] inline bool any_lane_zero(VectorOf<16>::U32 lanes) {
  return !wasm_i32x4_all_true(__builtin_bit_cast(v128_t, lanes));
}
#endif

// Each odd 16-bit lane twice: a pixel's green-and-alpha lanes become its alpha twice.
template <typename U16, std::size_t... lane>
[[gnu::always_inline]] inline U16 odd_lanes_twice(U16 lanes, std::index_sequence<lane...>) {
  return __builtin_shufflevector(lanes, lanes, (lane | 1)...);
}

// The pixels of one register, image over screen. Alphas 0 and 255 need no rule of their own (the
// formula gives d and s), but drawing skips and copies those pixels without blending them.
template <typename U32>
[[gnu::always_inline]] inline U32 blend_lanes(U32 source, U32 screen) {
  using U16 = typename VectorOf<sizeof(U32)>::U16;
  constexpr std::size_t kLanes16 = sizeof(U32) / sizeof(std::uint16_t);
  const U16 s = __builtin_bit_cast(U16, source);
  const U16 d = __builtin_bit_cast(U16, screen);
  const U16 alpha = odd_lanes_twice(s >> 8, std::make_index_sequence<kLanes16>());
  const U16 rest = alpha ^ 0xFF;  // 255 - sa
  // 255 in place of the source's alpha, for the alpha's own mix.
  const U16 alpha_as_full = __builtin_bit_cast(U16, U32{} + 0x00FF0000u);
  const U16 blue_red = rounded_div255(alpha * (s & 0xFF) + rest * (d & 0xFF) + 128);
  const U16 green_alpha =
      rounded_div255(alpha * ((s >> 8) | alpha_as_full) + rest * (d >> 8) + 128);
  U32 mixed = __builtin_bit_cast(U32, blue_red | green_alpha << 8);
  // Alphas 127 and 128 halve and add each colour channel instead. The alpha's top byte plus 0x81
  // is 0 or 1 just for those two, so the masked sum is zero just for their lanes; they are rare,
  // and the rest of the pixels skip the work.
  const U32 not_halving = (source + 0x81000000u) & 0xFE000000u;
  if (any_lane_zero(not_halving)) [[unlikely]] {
    // The low bit of every channel goes first, so no channel carries into the next.
    const U32 halves = (source >> 1 & 0x7F7F7Fu) + (screen >> 1 & 0x7F7F7Fu);
    const U32 halving = __builtin_bit_cast(U32, not_halving == 0) & 0xFFFFFFu;
    mixed = (halves & halving) | (mixed & ~halving);
  }
  return mixed;
}

// Blends every whole register's worth of pixels in the span; returns how many pixels that covers.
template <typename U32>
[[gnu::always_inline]] inline std::size_t blend_whole_registers(const Pixel* source, Pixel* screen,
                                                                std::size_t count) {
  constexpr std::size_t n = sizeof(U32) / sizeof(Pixel);
  std::size_t done = 0;
  for (; done + n <= count; done += n) {
    U32 image_pixels;
    U32 screen_pixels;
    std::memcpy(&image_pixels, source + done, sizeof image_pixels);
    std::memcpy(&screen_pixels, screen + done, sizeof screen_pixels);
    const U32 blended = blend_lanes(image_pixels, screen_pixels);
    std::memcpy(screen + done, &blended, sizeof blended);
  }
  return done;
}

}  // namespace

// The paths for x86 processors with AVX2 and with AVX-512 (F and BW), each in a file of its own
// built for those instructions; called only where the processor has them.
void blend_span_avx2(const Pixel* source, Pixel* screen, std::size_t count);
void blend_span_avx512(const Pixel* source, Pixel* screen, std::size_t count);
