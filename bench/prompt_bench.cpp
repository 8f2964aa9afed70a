// A key at a prompt against the length of the line typed so far: a refused comma shows the comma
// and then prints the line again without it, as Backspace does. Lines long enough to scroll the
// screen many times over cost what a short one does.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/keys/keys.h"
#include "platform/layer.h"
#include "platform/random_and_clock/clock.h"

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

}  // namespace
