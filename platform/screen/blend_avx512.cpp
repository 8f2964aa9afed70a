// blend_avx512.cpp: the AVX-512 path of blend.h, sixteen pixels a register; this file alone is
// compiled with -mavx512f -mavx512bw (platform/CMakeLists.txt), and runs only where the processor
// has both.
#include "platform/screen/blend_lanes.h"

#if defined(__AVX512F__) && defined(__AVX512BW__)
void blend_span_avx512(const Pixel* source, Pixel* screen, std::size_t count) {
  using U32 = VectorOf<64>::U32;
  const std::size_t done = blend_whole_registers<U32>(source, screen, count);
  const std::size_t rest = count - done;
  if (rest == 0) return;
  // The pixels after the whole registers are read and written under a mask, so that a sprite's
  // short runs cost one register each.
  const auto mask = static_cast<__mmask16>((1u << rest) - 1);
  const U32 blended =
      blend_lanes(__builtin_bit_cast(U32, _mm512_maskz_loadu_epi32(mask, source + done)),
                  __builtin_bit_cast(U32, _mm512_maskz_loadu_epi32(mask, screen + done)));
  _mm512_mask_storeu_epi32(screen + done, mask, __builtin_bit_cast(__m512i, blended));
}
#endif
