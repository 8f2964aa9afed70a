// Benchmarks of the screen's hot paths on the game's 499 x 415 screen: drawing a 64 x 64 sprite
// (opaque, fully transparent, every pixel blended), clearing, and present_frame's copy, with
// plain memcpy and memset of the same bytes as the floor to compare them with.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/present.h"
#include "platform/screen.h"

namespace {

constexpr int kScreenWidth = 499;
constexpr int kScreenHeight = 415;
constexpr int kSprite = 64;
constexpr std::size_t kScreenBytes = std::size_t{kScreenWidth} * kScreenHeight * sizeof(Pixel);
constexpr std::size_t kSpriteBytes = std::size_t{kSprite} * kSprite * sizeof(Pixel);

void open_game_screen() {
  reset_screen_for_tests();
  open_screen(kScreenWidth, kScreenHeight, 32);
  clear_screen();
}

// A sprite whose pixel i has alpha alpha_of(i) and some colour.
template <typename AlphaOf>
ImageHandle sprite(AlphaOf alpha_of) {
  std::vector<Pixel> pixels(kSprite * kSprite);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] =
        static_cast<Pixel>(alpha_of(i)) << 24 | (static_cast<Pixel>(i * 2654435761u) & 0xFFFFFF);
  }
  return add_image(Image{kSprite, kSprite, std::move(pixels)});
}

void draw_sprite(benchmark::State& state, ImageHandle image) {
  for (auto _ : state) {
    draw_image(200, 200, image);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSpriteBytes));
}

void BM_DrawOpaqueSprite(benchmark::State& state) {
  open_game_screen();
  draw_sprite(state, sprite([](std::size_t) { return 255; }));
}
BENCHMARK(BM_DrawOpaqueSprite);

void BM_DrawTransparentSprite(benchmark::State& state) {
  open_game_screen();
  draw_sprite(state, sprite([](std::size_t) { return 0; }));
}
BENCHMARK(BM_DrawTransparentSprite);

// Every pixel blended, alphas 1 to 254 (127 and 128 among them): the slowest sprite there is.
void BM_DrawMixedAlphaSprite(benchmark::State& state) {
  open_game_screen();
  draw_sprite(state, sprite([](std::size_t i) { return 1 + i % 254; }));
}
BENCHMARK(BM_DrawMixedAlphaSprite);

// The floor for a sprite: its rows copied into the screen with memcpy.
void BM_CopySpriteRowsFloor(benchmark::State& state) {
  std::vector<Pixel> screen(kScreenWidth * kScreenHeight);
  std::vector<Pixel> image(kSprite * kSprite, 0xFF123456);
  for (auto _ : state) {
    for (int y = 0; y < kSprite; ++y) {
      std::memcpy(&screen[(200 + y) * kScreenWidth + 200], &image[y * kSprite],
                  kSprite * sizeof(Pixel));
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSpriteBytes));
}
BENCHMARK(BM_CopySpriteRowsFloor);

void BM_ClearScreen(benchmark::State& state) {
  open_game_screen();
  for (auto _ : state) {
    clear_screen();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_ClearScreen);

// present_frame's copy of the screen into a picture buffer.
void BM_PublishScreen(benchmark::State& state) {
  open_game_screen();
  reset_presentation_for_tests();
  for (auto _ : state) {
    publish_screen();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_PublishScreen);

void BM_MemsetScreenFloor(benchmark::State& state) {
  std::vector<Pixel> screen(kScreenWidth * kScreenHeight);
  for (auto _ : state) {
    std::memset(screen.data(), 0, kScreenBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_MemsetScreenFloor);

void BM_MemcpyScreenFloor(benchmark::State& state) {
  std::vector<Pixel> screen(kScreenWidth * kScreenHeight, 0xFF000000);
  std::vector<Pixel> copy(screen.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), screen.data(), kScreenBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_MemcpyScreenFloor);

}  // namespace
