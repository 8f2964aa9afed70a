// The clock base, the time of day and clock_seconds.
#include "platform/timing/time_of_day.h"

#include <gtest/gtest.h>

#include "platform/layer.h"
#include "platform/run_control/clock.h"

namespace {

// A clock whose second of the day changes after a few readings, as the real one does at most a
// second after the start.
class SecondEdgeClock final : public Clock {
 public:
  SecondEdgeClock(std::int64_t second_before, int readings_before_edge)
      : second_(second_before), readings_left_(readings_before_edge) {}
  std::int64_t now_ms() override { return now_; }
  void sleep_ms(int milliseconds) override { now_ += milliseconds; }
  std::int64_t local_seconds_of_day() override {
    now_ += 3;  // time passes while the base is waited for
    if (readings_left_-- == 0) second_ = (second_ + 1) % 86400;
    return second_;
  }

 private:
  std::int64_t now_ = 1000;
  std::int64_t second_;
  int readings_left_;
};

class ClockBaseTest : public ::testing::Test {
 protected:
  void TearDown() override { use_clock(nullptr); }

  // Takes the base at the edge after `second_before`, then lets `elapsed` ms pass.
  void base_then_wait(std::int64_t second_before, std::int64_t elapsed) {
    clock_ = SecondEdgeClock(second_before, 5);
    use_clock(&clock_);
    take_clock_base();
    clock_.sleep_ms(static_cast<int>(elapsed));
  }

  SecondEdgeClock clock_{0, 0};
};

TEST_F(ClockBaseTest, BaseIsTakenAtTheEdgeOfTheNextSecond) {
  base_then_wait(43199, 0);
  EXPECT_EQ(time_of_day_ms(), 43'200'000);
  clock_.sleep_ms(1234);
  EXPECT_EQ(time_of_day_ms(), 43'201'234);
}

TEST_F(ClockBaseTest, TimeOfDayWrapsAtMidnight) {
  base_then_wait(86398, 1500);
  EXPECT_EQ(time_of_day_ms(), 86'400'000 - 1000 + 1500 - 86'400'000);
}

struct ClockSecondsCase {
  std::int64_t second_before;
  std::int64_t elapsed_ms;
  int ticks;  // expected whole 1/18.2 s steps
};

TEST_F(ClockBaseTest, ClockSecondsLiesOnTheGridOf18Point2StepsTiesToEven) {
  const ClockSecondsCase cases[] = {
      {43199, 0, 786240},     // noon: exactly on the grid
      {43199, 27, 786240},    // 786240.49 rounds down
      {43199, 28, 786241},    // 786240.51 rounds up
      {6, 500, 136},          // 7.5 s is 136.5 steps: the tie goes to the even 136
      {2, 0, 55},             // 3 s is 54.6 steps
      {86398, 999, 1572480},  // the last moment of the day rounds up to 86400 s
  };
  for (const ClockSecondsCase& c : cases) {
    base_then_wait(c.second_before, c.elapsed_ms);
    EXPECT_EQ(clock_seconds(), static_cast<float>(c.ticks / 18.2))
        << c.second_before << " s + " << c.elapsed_ms << " ms";
  }
}

}  // namespace
