// blend.h: blending image pixels over screen pixels, several at a time.
//
// Each colour channel becomes round(a * s + (1 - a) * d) with a = sa / 255, and the alpha
// round(255 * (1 - (1 - sa / 255) * (1 - da / 255))), as the steps are written in single precision,
// each rounded to nearest, ties to even; alphas 127 and 128 instead halve and add each colour
// channel, floor(s / 2) + floor(d / 2). Every path gives those bits exactly, in whole numbers
// (blend_lanes.h says how).
#pragma once

#include <cstddef>

#include "platform/layer.h"

// The ways this build can blend. `baseline` is plain C++ vector code, four pixels a register, that
// the compiler turns into the instructions every processor of the target has: SSE2 on x86-64,
// SIMD128 in the browser build, and whatever a processor of another kind has. `avx2` and `avx512`
// are the same code for x86 processors that have those wider registers, eight and sixteen pixels
// a register (AVX-512 needs its F and BW parts).
enum class BlendPath { baseline, avx2, avx512 };

using BlendSpan = void (*)(const Pixel* source, Pixel* screen, std::size_t count);

// Blends `count` image pixels over the screen pixels under them, by the fastest path this
// processor runs. Alpha 0 leaves a screen pixel as it is and 255 replaces it, as the formula
// gives, but drawing skips and copies those pixels without blending them.
void blend_span(const Pixel* source, Pixel* screen, std::size_t count);

// The path blend_span takes here.
BlendPath chosen_blend_path();

// The blend of one path, or nullptr where this build or this processor cannot run it, so that
// tests can run every path the machine has.
BlendSpan blend_span_of(BlendPath path);
