// blend.cpp: the baseline path of blend.h, and the choice of path at run time. The baseline's
// registers are 16 bytes, four pixels: SSE2 on x86-64, SIMD128 in the browser build, and whatever
// a processor of another kind has.
#include "platform/screen/blend.h"

#include "platform/screen/blend_lanes.h"

#if defined(__EMSCRIPTEN__) && !defined(__wasm_simd128__)
#error "the browser build blends with WebAssembly SIMD128: compile with -msimd128"
#endif

namespace {

void blend_span_baseline(const Pixel* source, Pixel* screen, std::size_t count) {
  using U32 = VectorOf<16>::U32;
  const std::size_t done = blend_whole_registers<U32>(source, screen, count);
  const std::size_t rest = count - done;
  if (rest == 0) return;
  // One more register, padded with zeros whose results are dropped.
  U32 image_pixels{};
  U32 screen_pixels{};
  std::memcpy(&image_pixels, source + done, rest * sizeof(Pixel));
  std::memcpy(&screen_pixels, screen + done, rest * sizeof(Pixel));
  const U32 blended = blend_lanes(image_pixels, screen_pixels);
  std::memcpy(screen + done, &blended, rest * sizeof(Pixel));
}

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
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                 ? blend_span_avx512
                 : nullptr;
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
