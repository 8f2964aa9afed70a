// blend_check.cpp: the browser build's blend, WebAssembly SIMD128, against the plain formula for
// every input, as the unit test checks each native path; test_blend.py runs it in Chromium.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/screen/blend.h"
#include "support/blend_exhaustive.h"

// "0 wrong", or how many pixels were wrong and the first few of them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blend_check() {
  static std::string report;
  const std::vector<BlendMismatch> mismatches =
      exhaustive_blend_mismatches({blend_span_of(BlendPath::baseline)}, 5);
  report = std::to_string(mismatches.size()) + " wrong";
  for (const BlendMismatch& wrong : mismatches) {
    char line[80];
    std::snprintf(line, sizeof line, "; 0x%08x over 0x%08x gave 0x%08x, should be 0x%08x",
                  wrong.source, wrong.screen, wrong.blended, wrong.wanted);
    report += line;
  }
  return report.c_str();
}
