// A frame's sound from its hand-over to the first of its samples leaving the program: the game's
// side looks at a state with a shot fired, and the device's thread times the first buffer that
// carries it as it hands that buffer on. Through SDL's disk driver into /dev/null unless
// SDL_AUDIODRIVER names another (pulseaudio, pipewire, alsa: a real device, whose own buffer
// comes after this). Each shot is handed over at a random moment of the device's cycle, after
// the last one has died away. The manual time is the mean; worst_ms the longest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <thread>

#include "app/audio/audio_device.h"
#include "app/sound/live_sound.h"
#include "app/sound/sounds.h"

namespace {

using Clock = std::chrono::steady_clock;

LiveSound sound;
std::atomic<std::int64_t> handed_over_ns{0};  // 0: no shot waits to be heard
std::atomic<std::int64_t> heard_after_ns{0};  // 0: not yet heard

std::int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

void render_and_time(std::span<std::int16_t> out) {
  const std::int64_t handed_over = handed_over_ns.load();
  sound.render(out);
  if (handed_over != 0 && std::any_of(out.begin(), out.end(), [](std::int16_t s) { return s; })) {
    heard_after_ns = now_ns() - handed_over;
    handed_over_ns = 0;
  }
}

void BM_FrameHandOverToItsFirstSample(benchmark::State& bench) {
  setenv("SDL_AUDIODRIVER", "disk", 0);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
  const std::string problem =
      open_audio_device(static_cast<int>(kSampleRate), kDeviceBufferSamples, render_and_time);
  if (!problem.empty()) {
    bench.SkipWithError(problem.c_str());
    return;
  }
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> moment_us(0, 20'000);
  GameState state;
  double worst_ms = 0;
  for (auto _ : bench) {
    std::this_thread::sleep_for(std::chrono::microseconds(moment_us(random)));
    heard_after_ns = 0;
    handed_over_ns = now_ns();
    state.firing = 1;
    sound.look(state);
    while (heard_after_ns == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double seconds = static_cast<double>(heard_after_ns) / 1e9;
    bench.SetIterationTime(seconds);
    worst_ms = std::max(worst_ms, seconds * 1000);
    state.firing = 0;
    sound.look(state);
    // The shot's 90 ms die away before the next is fired.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
  }
  close_audio_device();
  bench.counters["worst_ms"] = worst_ms;
  bench.SetLabel("buffer of " + std::to_string(kDeviceBufferSamples) + " samples");
}
BENCHMARK(BM_FrameHandOverToItsFirstSample)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace
