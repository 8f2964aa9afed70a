// blend_avx2.cpp: the AVX2 path of blend.h, eight pixels a register; this file alone is compiled
// with -mavx2 (platform/CMakeLists.txt), and runs only where the processor has AVX2.
#include "platform/screen/blend_lanes.h"

#if defined(__AVX2__)
void blend_span_avx2(const Pixel* source, Pixel* screen, std::size_t count) {
  using U32 = VectorOf<32>::U32;
  const std::size_t done = blend_whole_registers<U32>(source, screen, count);
  const auto rest = static_cast<int>(count - done);
  if (rest == 0) return;
  // The pixels after the whole registers are read and written under a mask, so that a sprite's
  // short runs cost one register each.
  const __m256i mask =
      _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const auto* image_part = reinterpret_cast<const int*>(source + done);
  auto* screen_part = reinterpret_cast<int*>(screen + done);
  const U32 blended =
      blend_lanes(__builtin_bit_cast(U32, _mm256_maskload_epi32(image_part, mask)),
                  __builtin_bit_cast(U32, _mm256_maskload_epi32(screen_part, mask)));
  _mm256_maskstore_epi32(screen_part, mask, __builtin_bit_cast(__m256i, blended));
}
#endif
