// Benchmarks of the screen's hot paths on the game's 499 x 415 screen: drawing a 64 x 64 sprite
// (opaque, fully transparent, every pixel blended), the blend of the mixed sprite by each path
// forced, clearing, and present_frame's copy, with plain memcpy and memset of the same bytes as
// the floor to compare them with (the opaque sprite against its rows copied), and as the peers to
// beat SDL2 drawing the same sprites where it is installed, and SDL 3 where the build was given its
// source (bench/CMakeLists.txt).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#ifdef AILEN_HAVE_SDL2
#include <SDL2/SDL.h>
#endif
#ifdef AILEN_HAVE_SDL3
#include "sdl3_peer.h"
#endif

#include "platform/screen/blend.h"
#include "platform/screen/present.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"

namespace {

constexpr int kScreenWidth = 499;
constexpr int kScreenHeight = 415;
constexpr int kSprite = 64;
constexpr std::size_t kScreenBytes = std::size_t{kScreenWidth} * kScreenHeight * sizeof(Pixel);
constexpr std::size_t kSpriteBytes = std::size_t{kSprite} * kSprite * sizeof(Pixel);
// The number after "Line: " should a call fail; nothing here fails.
constexpr unsigned kCallLine = 1;

void open_game_screen() {
  reset_screen_for_tests();
  open_screen(kScreenWidth, kScreenHeight, 32, kCallLine);
  clear_screen();
}

// The three kinds of sprite, by the alpha of pixel i.
int opaque(std::size_t) {
  return 255;
}
int transparent(std::size_t) {
  return 0;
}
// Every pixel blended, alphas 1 to 254 (127 and 128 among them): the slowest sprite there is.
int mixed_alpha(std::size_t i) {
  return 1 + static_cast<int>(i % 254);
}

// A sprite whose pixel i has alpha alpha_of(i) and some colour.
std::vector<Pixel> sprite_pixels(int (*alpha_of)(std::size_t)) {
  std::vector<Pixel> pixels(kSprite * kSprite);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] =
        static_cast<Pixel>(alpha_of(i)) << 24 | (static_cast<Pixel>(i * 2654435761u) & 0xFFFFFF);
  }
  return pixels;
}

// Bytes and pixels (items) of one sprite an iteration.
void count_sprites(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSpriteBytes));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSprite * kSprite);
}

void draw_sprite(benchmark::State& state, int (*alpha_of)(std::size_t)) {
  open_game_screen();
  const ImageHandle image = add_image(Image{kSprite, kSprite, sprite_pixels(alpha_of)});
  for (auto _ : state) {
    draw_image(200, 200, image, kCallLine);
    benchmark::ClobberMemory();
  }
  count_sprites(state);
}

void BM_DrawOpaqueSprite(benchmark::State& state) {
  draw_sprite(state, opaque);
}
BENCHMARK(BM_DrawOpaqueSprite);

void BM_DrawTransparentSprite(benchmark::State& state) {
  draw_sprite(state, transparent);
}
BENCHMARK(BM_DrawTransparentSprite);

void BM_DrawMixedAlphaSprite(benchmark::State& state) {
  draw_sprite(state, mixed_alpha);
}
BENCHMARK(BM_DrawMixedAlphaSprite);

// The mixed-alpha sprite's rows blended by one path, forced, where this processor runs it.
void blend_by_path(benchmark::State& state, BlendPath path) {
  const BlendSpan blend = blend_span_of(path);
  if (blend == nullptr) {
    state.SkipWithError("this processor cannot run this path");
    return;
  }
  const std::vector<Pixel> sprite = sprite_pixels(mixed_alpha);
  std::vector<Pixel> screen(kScreenWidth * kScreenHeight, 0xFF000000);
  for (auto _ : state) {
    for (int y = 0; y < kSprite; ++y) {
      blend(&sprite[y * kSprite], &screen[(200 + y) * kScreenWidth + 200], kSprite);
    }
    benchmark::ClobberMemory();
  }
  count_sprites(state);
}
BENCHMARK_CAPTURE(blend_by_path, Baseline, BlendPath::baseline)
    ->Name("BM_BlendMixedAlphaSpriteBy/baseline");
BENCHMARK_CAPTURE(blend_by_path, Avx2, BlendPath::avx2)->Name("BM_BlendMixedAlphaSpriteBy/avx2");
BENCHMARK_CAPTURE(blend_by_path, Avx512, BlendPath::avx512)
    ->Name("BM_BlendMixedAlphaSpriteBy/avx512");

#ifdef AILEN_HAVE_SDL2
// The peer: the same sprites drawn with SDL2's alpha blit onto a screen of the same size and
// format, plain or run-length encoded (SDL encodes the sprite at its first blit).
void sdl_blit_sprite(benchmark::State& state, int (*alpha_of)(std::size_t), bool run_length) {
  SDL_Surface* screen =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* sprite =
      SDL_CreateRGBSurfaceWithFormat(0, kSprite, kSprite, 32, SDL_PIXELFORMAT_ARGB8888);
  if (screen == nullptr || sprite == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_FillRect(screen, nullptr, 0xFF000000);
  const std::vector<Pixel> pixels = sprite_pixels(alpha_of);
  for (int y = 0; y < kSprite; ++y) {
    std::memcpy(static_cast<char*>(sprite->pixels) + y * sprite->pitch, &pixels[y * kSprite],
                kSprite * sizeof(Pixel));
  }
  SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(sprite, run_length ? 1 : 0);
  for (auto _ : state) {
    SDL_Rect place{200, 200, kSprite, kSprite};
    SDL_BlitSurface(sprite, nullptr, screen, &place);
    benchmark::ClobberMemory();
  }
  count_sprites(state);
  SDL_FreeSurface(sprite);
  SDL_FreeSurface(screen);
}
BENCHMARK_CAPTURE(sdl_blit_sprite, OpaquePlain, opaque, false)->Name("BM_SdlBlitOpaqueSprite");
BENCHMARK_CAPTURE(sdl_blit_sprite, OpaqueRle, opaque, true)->Name("BM_SdlBlitOpaqueSpriteRle");
BENCHMARK_CAPTURE(sdl_blit_sprite, TransparentPlain, transparent, false)
    ->Name("BM_SdlBlitTransparentSprite");
BENCHMARK_CAPTURE(sdl_blit_sprite, TransparentRle, transparent, true)
    ->Name("BM_SdlBlitTransparentSpriteRle");
BENCHMARK_CAPTURE(sdl_blit_sprite, MixedPlain, mixed_alpha, false)
    ->Name("BM_SdlBlitMixedAlphaSprite");
BENCHMARK_CAPTURE(sdl_blit_sprite, MixedRle, mixed_alpha, true)
    ->Name("BM_SdlBlitMixedAlphaSpriteRle");
#endif

#ifdef AILEN_HAVE_SDL3
// The same sprites drawn with SDL 3's blit. SDL 3 does not round: the counter `inexact` is the
// share of the sprite's pixels, blitted once onto the black screen, that differ from the blend's.
void sdl3_blit_sprite(benchmark::State& state, int (*alpha_of)(std::size_t)) {
  const std::vector<Pixel> pixels = sprite_pixels(alpha_of);
  Sdl3Peer* peer = sdl3_peer_open(kScreenWidth, kScreenHeight, 0xFF000000, pixels.data(), kSprite);
  Sdl3Peer* once = sdl3_peer_open(kScreenWidth, kScreenHeight, 0xFF000000, pixels.data(), kSprite);
  if (peer == nullptr || once == nullptr) {
    state.SkipWithError(sdl3_peer_error());
    return;
  }
  for (auto _ : state) {
    sdl3_peer_blit(peer, 200, 200);
    benchmark::ClobberMemory();
  }
  count_sprites(state);
  sdl3_peer_blit(once, 0, 0);
  int inexact = 0;
  for (int y = 0; y < kSprite; ++y) {
    std::vector<Pixel> row(kSprite, 0xFF000000);
    blend_span(&pixels[y * kSprite], row.data(), row.size());
    for (int x = 0; x < kSprite; ++x) {
      const bool drawn = (pixels[y * kSprite + x] >> 24) != 0;
      inexact += drawn && sdl3_peer_screen_pixel(once, x, y) != row[x] ? 1 : 0;
    }
  }
  state.counters["inexact"] = static_cast<double>(inexact) / (kSprite * kSprite);
  sdl3_peer_close(once);
  sdl3_peer_close(peer);
}
BENCHMARK_CAPTURE(sdl3_blit_sprite, Opaque, opaque)->Name("BM_Sdl3BlitOpaqueSprite");
BENCHMARK_CAPTURE(sdl3_blit_sprite, Transparent, transparent)->Name("BM_Sdl3BlitTransparentSprite");
BENCHMARK_CAPTURE(sdl3_blit_sprite, Mixed, mixed_alpha)->Name("BM_Sdl3BlitMixedAlphaSprite");
#endif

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
  count_sprites(state);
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
