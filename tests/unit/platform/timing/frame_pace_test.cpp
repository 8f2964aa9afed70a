// The frame pace: its ladder, its schedule, and the wait in present_frame on the fake clock.
#include "platform/timing/frame_pace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/run_control/run_requests.h"
#include "platform/testing.h"
#include "support/fake_clock.h"

namespace {

TEST(PaceLadder, KeysClimbTheRungsAndStopAtTheEnds) {
  const struct {
    int pace, slower, faster;
  } cases[] = {
      {kUnpaced, 1000, kUnpaced},  // unpaced is above the top rung; faster changes nothing
      {1000, 500, kUnpaced},
      {500, 300, 1000},
      {300, 200, 500},
      {200, 150, 300},
      {150, 100, 200},
      {100, 60, 150},
      {60, 30, 100},
      {30, 30, 60},     // slower at the bottom changes nothing
      {250, 200, 300},  // between two rungs: the next rung that way
      {31, 30, 60},
      {999, 500, 1000},
      {10, 10, 30},
      {1, 1, 30},  // below the bottom rung
      {1001, 1000, kUnpaced},
      {100000, 1000, kUnpaced},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(slower_pace(c.pace), c.slower) << c.pace;
    EXPECT_EQ(faster_pace(c.pace), c.faster) << c.pace;
  }
}

TEST(PaceLadder, PaceKeysStepTheSettingAndReportTheNewPace) {
  reset_frame_pace_for_tests();
  EXPECT_EQ(speed_up_frame_pace(), kUnpaced);
  EXPECT_EQ(slow_down_frame_pace(), 1000);
  EXPECT_EQ(slow_down_frame_pace(), 500);
  EXPECT_EQ(frame_pace(), 500);
  set_frame_pace(250);
  EXPECT_EQ(speed_up_frame_pace(), 300);
  EXPECT_EQ(frame_pace(), 300);
  set_frame_pace(30);
  EXPECT_EQ(slow_down_frame_pace(), 30);
  reset_frame_pace_for_tests();
}

TEST(PaceLadder, NoticeNamesThePace) {
  EXPECT_EQ(pace_notice_text(200), "200 frames/s");
  EXPECT_EQ(pace_notice_text(1), "1 frames/s");
  EXPECT_EQ(pace_notice_text(kUnpaced), "unpaced");
}

// Frames that each take `work_us` after their slot, as a game thread that sleeps until each slot.
std::vector<std::int64_t> slots_of_frames(FrameSchedule& schedule, int pace, std::int64_t start_us,
                                          int frames, std::int64_t work_us) {
  std::vector<std::int64_t> slots;
  std::int64_t now = start_us;
  for (int i = 0; i < frames; ++i) {
    const std::int64_t slot = schedule.slot_for_frame(pace, now);
    slots.push_back(slot);
    now = std::max(now, slot) + work_us;
  }
  return slots;
}

TEST(FrameSchedule, SlotsFollowAFixedScheduleWithoutDrift) {
  const struct {
    int pace;
    std::int64_t work_us;
  } cases[] = {{200, 50}, {300, 3000}, {30, 0}, {1000, 999}, {7, 100000}};
  for (const auto& c : cases) {
    FrameSchedule schedule;
    // Five seconds and one frame: the last slot lies exactly five seconds after the first.
    const std::vector<std::int64_t> slots =
        slots_of_frames(schedule, c.pace, 1'000'000, 5 * c.pace + 1, c.work_us);
    EXPECT_EQ(slots.front(), 1'000'000) << "the first frame goes at once, pace " << c.pace;
    EXPECT_EQ(slots.back(), 6'000'000) << "pace " << c.pace;
    for (std::size_t k = 1; k < slots.size(); ++k) {
      // Each slot is t0 + k seconds / pace, rounded down to a microsecond.
      ASSERT_EQ(slots[k], 1'000'000 + static_cast<std::int64_t>(k % c.pace) * 1'000'000 / c.pace +
                              static_cast<std::int64_t>(k / c.pace) * 1'000'000)
          << "pace " << c.pace << ", frame " << k;
    }
  }
}

TEST(FrameSchedule, ALittleLateKeepsTheScheduleAndVeryLateStartsItAgain) {
  FrameSchedule schedule;
  EXPECT_EQ(schedule.slot_for_frame(200, 0), 0);
  EXPECT_EQ(schedule.slot_for_frame(200, 100), 5000);
  EXPECT_EQ(schedule.slot_for_frame(200, 10'000), 10'000) << "exactly on its slot";
  // 3 ms late: goes at once, and the next slot stays where it was.
  EXPECT_EQ(schedule.slot_for_frame(200, 18'000), 15'000);
  EXPECT_EQ(schedule.slot_for_frame(200, 18'100), 20'000);
  EXPECT_EQ(schedule.slot_for_frame(200, 30'000), 25'000) << "a whole interval late keeps it";
  EXPECT_EQ(schedule.slot_for_frame(200, 30'100), 30'000);
  // A prompt, Pause or a slow frame: 3 s pass. No catch-up: a new schedule from that moment.
  EXPECT_EQ(schedule.slot_for_frame(200, 3'010'000), 3'010'000);
  EXPECT_EQ(schedule.slot_for_frame(200, 3'010'050), 3'015'000) << "and then one slot later";
  EXPECT_EQ(schedule.slot_for_frame(200, 3'015'100), 3'020'000);
  EXPECT_EQ(schedule.slot_for_frame(200, 3'025'000), 3'025'000);
  EXPECT_EQ(schedule.slot_for_frame(200, 3'035'001), 3'035'001) << "1 us past a whole interval";
  EXPECT_EQ(schedule.slot_for_frame(200, 3'035'100), 3'040'001);
}

TEST(FrameSchedule, ANewPaceOrUnpacedStartsAFreshSchedule) {
  FrameSchedule schedule;
  schedule.slot_for_frame(200, 0);
  EXPECT_EQ(schedule.slot_for_frame(100, 1000), 1000) << "a new pace goes at once";
  EXPECT_EQ(schedule.slot_for_frame(100, 1100), 11000);
  EXPECT_EQ(schedule.slot_for_frame(kUnpaced, 1200), 1200) << "unpaced never waits";
  EXPECT_EQ(schedule.slot_for_frame(kUnpaced, 1300), 1300);
  EXPECT_EQ(schedule.slot_for_frame(100, 1400), 1400) << "paced again: a fresh start";
  EXPECT_EQ(schedule.slot_for_frame(100, 1500), 11400);
}

class FramePaceWait : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_runtime_for_tests();
    reset_frame_pace_for_tests();
  }
  void TearDown() override {
    reset_frame_pace_for_tests();
    reset_runtime_for_tests();
  }
  ScopedFakeClock clock;
};

TEST_F(FramePaceWait, UnpacedNeverSleepsNorReadsTheClock) {
  for (int i = 0; i < 1000; ++i) wait_for_frame_slot();
  EXPECT_EQ(clock->slept_us(), 0);
  EXPECT_EQ(clock->reads(), 0);
  // The same fake clock does see a paced frame's reading.
  set_frame_pace(200);
  wait_for_frame_slot();
  EXPECT_GT(clock->reads(), 0);
}

TEST_F(FramePaceWait, PacedFramesSleepUntilTheirSlots) {
  set_frame_pace(200);
  std::vector<std::int64_t> starts;
  for (int i = 0; i < 1001; ++i) {
    wait_for_frame_slot();
    starts.push_back(clock->now_us());
    clock->advance_us(40);  // the frame's own work
  }
  EXPECT_EQ(starts.back() - starts.front(), 5'000'000) << "1000 intervals of 5 ms";
  for (std::size_t k = 1; k < starts.size(); ++k) ASSERT_EQ(starts[k] - starts[k - 1], 5000);
}

TEST_F(FramePaceWait, ALongWaitSeesANewPaceAtOnce) {
  set_frame_pace(1);
  wait_for_frame_slot();
  // The player speeds the game up while the second frame waits for its slot, a second away.
  clock->on_sleep([](std::int64_t) { set_frame_pace(kUnpaced); });
  wait_for_frame_slot();
  EXPECT_LE(clock->slept_us(), 16'000) << "one of the wait's short sleeps, not the whole second";
}

TEST_F(FramePaceWait, APauseDuringTheWaitHoldsTheFrameAndBuildsNoDebt) {
  set_frame_pace(1);
  wait_for_frame_slot();
  // Pause is pressed while the second frame waits, and the next key comes 3 s later.
  clock->on_sleep([](std::int64_t now_ms) {
    if (now_ms < 3000) {
      if (!paused()) request_pause();
    } else {
      consume_key_if_paused();
    }
  });
  wait_for_frame_slot();
  const std::int64_t resumed = clock->now_us();
  EXPECT_GE(resumed, 3'000'000) << "the pause held the frame";
  clock->on_sleep(nullptr);
  wait_for_frame_slot();
  EXPECT_EQ(clock->now_us(), resumed + 1'000'000) << "the next frame a whole period later";
}

TEST_F(FramePaceWait, APromptBuildsNoDebt) {
  set_frame_pace(100);
  for (int i = 0; i < 10; ++i) wait_for_frame_slot();
  clock->advance_us(10'000'000);  // ten seconds at a prompt
  const std::int64_t back = clock->now_us();
  wait_for_frame_slot();
  EXPECT_EQ(clock->now_us(), back) << "the first frame after the prompt goes at once";
  wait_for_frame_slot();
  wait_for_frame_slot();
  EXPECT_EQ(clock->now_us(), back + 20'000) << "and the next ones keep the pace, no burst";
}

}  // namespace
