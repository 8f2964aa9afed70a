// A key at a prompt against the length of the line typed so far: a refused comma shows the comma
// and then prints the line again without it, as Backspace does. Lines long enough to scroll the
// screen many times over cost what a short one does.
//
// A prompt whose keys are held already, on the clock each host gives it: a player's (the live
// pause, 10 ms a key test), ailen-replay's (no real wait) and a watch's (about a second for the
// line, whatever its length), in real time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "app/run/prompt_clocks.h"
#include "platform/keys/keys.h"
#include "platform/layer.h"
#include "platform/run_control/clock.h"

namespace {

// The prompt's key tests sleep 10 ms each; here they cost nothing, so only the keys' work counts.
class ClockWithoutSleeps final : public Clock {
 public:
  std::int64_t now_ms() override { return 0; }
  void sleep_ms(int) override {}
  std::int64_t local_seconds_of_day() override { return 43200; }
};

constexpr KeyPress kTab{9, 15};
constexpr KeyPress kComma{',', 51};
constexpr KeyPress kEnter{13, 28};

void BM_RefusedCommaAtALongPrompt(benchmark::State& bench) {
  static ClockWithoutSleeps clock;
  use_clock(&clock);
  open_screen(499, 415, 32, 0);
  clear_screen();
  print_text("?", 0);
  // A Tab types 8 blanks: the line reaches its length before the timing starts.
  std::int64_t tabs = bench.range(0) / 8;
  set_key_source([&bench, &tabs](KeyPress& press) {
    if (tabs > 0) {
      --tabs;
      press = kTab;
    } else {
      press = bench.KeepRunning() ? kComma : kEnter;
    }
    return true;
  });
  std::string field;
  read_line(field);
  set_key_source(nullptr);
  use_clock(nullptr);
  bench.SetLabel(std::to_string(field.size()) + " characters");
}
BENCHMARK(BM_RefusedCommaAtALongPrompt)->Arg(8)->Arg(1'600)->Arg(160'000)->Arg(4'000'000);

enum class PromptHost { player, replay, watch };

// range(0): the host; range(1): the keys held, then Enter. Letters, with a Tab and a refused comma
// in every ten keys, as a long line of the replays' goldens has.
void BM_HeldPrompt(benchmark::State& bench) {
  const auto host = static_cast<PromptHost>(bench.range(0));
  std::string held;
  for (std::int64_t i = 0; i < bench.range(1); ++i) held += "abc\tdefg,h"[i % 10];
  held += '\r';
  open_screen(499, 415, 32, 0);
  for (auto _ : bench) {
    UnwaitedClock unwaited;
    WatchedPromptClock watched;
    watched.prompt_holds(held);
    use_prompt_clock(host == PromptHost::replay  ? static_cast<Clock*>(&unwaited)
                     : host == PromptHost::watch ? &watched
                                                 : nullptr);
    clear_screen();
    print_text("?", 0);
    std::size_t next = 0;
    set_key_source([&held, &next](KeyPress& press) {
      press = {static_cast<std::uint8_t>(held[next++]), 0};
      return true;
    });
    std::string field;
    read_line(field);
    benchmark::DoNotOptimize(field);
  }
  set_key_source(nullptr);
  use_prompt_clock(nullptr);
  static const char* const hosts[] = {"a player's clock", "ailen-replay's", "a watch's"};
  bench.SetLabel(std::string(hosts[bench.range(0)]) + ", " + std::to_string(bench.range(1)) +
                 " keys");
}
BENCHMARK(BM_HeldPrompt)
    ->Args({static_cast<int>(PromptHost::player), 100})
    ->Args({static_cast<int>(PromptHost::replay), 1'000})
    ->Args({static_cast<int>(PromptHost::replay), 100'000})
    ->Args({static_cast<int>(PromptHost::watch), 1'000})
    ->Args({static_cast<int>(PromptHost::watch), 100'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
