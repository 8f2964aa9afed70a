// A frame of a long run against its floor: the clear and the copy of the screen that every
// frame must do. (The whole game is measured the same way by ailen-replay's frames per second
// against bench/frame_floor, the floor as a plain C program.)

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "game/play_level.h"
#include "game/screen_size.h"
#include "game/start_up.h"
#include "platform/program/housekeeping.h"
#include "platform/screen/present.h"
#include "platform/screen/screen.h"

namespace {

// The game as start-up leaves it, with the housekeeping thread that the first present_frame
// waits for.
GameState& started_game() {
  static GameState state = [] {
    std::thread(run_housekeeping).detach();
    std::filesystem::current_path(AILEN_ASSET_DIR);
    GameState fresh;
    GameHost host;
    host.seed = 43200;
    start_up(fresh, host);
    return fresh;
  }();
  return state;
}

void BM_FrameWithShipOutOfReach(benchmark::State& bench) {
  GameState& state = started_game();
  // As 20 presses of `x` would leave it: no beam can start while the ship's y exceeds its x by
  // more than 41, and no shot is fired, so the run goes on for ever.
  state.player_y = 300;
  for (int frame = 0; frame < 2000; ++frame) play_frame(state);
  for (auto _ : bench) {
    benchmark::DoNotOptimize(play_frame(state));
  }
}
BENCHMARK(BM_FrameWithShipOutOfReach);

void BM_FloorClearAndCopy(benchmark::State& bench) {
  started_game();
  std::vector<Pixel> copy(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (auto _ : bench) {
    clear_screen();
    std::lock_guard lock(screen_mutex());
    std::memcpy(copy.data(), screen_image().pixels.data(), copy.size() * sizeof(Pixel));
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorClearAndCopy);

}  // namespace
