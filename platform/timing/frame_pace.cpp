#include "platform/timing/frame_pace.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "platform/run_control/clock.h"
#include "platform/run_control/run_requests.h"
#include "platform/testing.h"

namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
// A long wait is cut into sleeps of this length so that a pause, a close request or a new pace
// is seen about as soon as the game's other waits see them.
constexpr std::int64_t kLongestSleepUs = 16'000;

constexpr std::array<int, 8> kLadder{30, 60, 100, 150, 200, 300, 500, 1000};

std::atomic<int> pace_setting{kUnpaced};
FrameSchedule game_schedule;  // game thread only

int step_frame_pace(int (*step)(int)) {
  int pace = pace_setting.load(std::memory_order_relaxed);
  while (!pace_setting.compare_exchange_weak(pace, step(pace), std::memory_order_relaxed)) {
  }
  return step(pace);
}

}  // namespace

void set_frame_pace(int frames_per_second) {
  pace_setting.store(frames_per_second, std::memory_order_relaxed);
}

int frame_pace() {
  return pace_setting.load(std::memory_order_relaxed);
}

int slower_pace(int frames_per_second) {
  if (frames_per_second == kUnpaced) return kLadder.back();
  const auto above = std::lower_bound(kLadder.begin(), kLadder.end(), frames_per_second);
  return above == kLadder.begin() ? frames_per_second : *(above - 1);
}

int faster_pace(int frames_per_second) {
  if (frames_per_second == kUnpaced) return kUnpaced;
  const auto above = std::upper_bound(kLadder.begin(), kLadder.end(), frames_per_second);
  return above == kLadder.end() ? kUnpaced : *above;
}

int slow_down_frame_pace() {
  return step_frame_pace(slower_pace);
}

int speed_up_frame_pace() {
  return step_frame_pace(faster_pace);
}

std::string pace_notice_text(int frames_per_second) {
  if (frames_per_second == kUnpaced) return "unpaced";
  return std::to_string(frames_per_second) + " frames/s";
}

std::int64_t FrameSchedule::slot_for_frame(int frames_per_second, std::int64_t now_us) {
  const bool same_pace = frames_per_second == pace_;
  pace_ = frames_per_second;
  if (frames_per_second == kUnpaced) return now_us;
  if (same_pace) {
    const std::int64_t frame = frames_since_start_ + 1;
    const std::int64_t slot = start_us_ + frame * kMicrosecondsPerSecond / frames_per_second;
    if (now_us - slot <= kMicrosecondsPerSecond / frames_per_second) {
      // After a whole second the start moves on by exactly one second, so the numbers stay small
      // and the slots stay where they were.
      if (frame == frames_per_second) {
        start_us_ += kMicrosecondsPerSecond;
        frames_since_start_ = 0;
      } else {
        frames_since_start_ = frame;
      }
      return slot;
    }
  }
  start_again(now_us);
  return now_us;
}

void FrameSchedule::start_again(std::int64_t now_us) {
  start_us_ = now_us;
  frames_since_start_ = 0;
}

void wait_for_frame_slot() {
  const int pace = frame_pace();
  if (pace == kUnpaced) {
    // No clock reading: the unpaced loop costs what it always did.
    game_schedule.slot_for_frame(kUnpaced, 0);
    return;
  }
  Clock& clock = active_clock();
  const std::int64_t slot = game_schedule.slot_for_frame(pace, clock.now_us());
  for (;;) {
    const std::int64_t now = clock.now_us();
    if (now >= slot || frame_pace() != pace) return;
    clock.sleep_until_us(std::min(slot, now + kLongestSleepUs));
    const bool held = paused();
    obey_stop_and_pause();
    if (held) {
      game_schedule.start_again(clock.now_us());
      return;
    }
  }
}

void reset_frame_pace_for_tests() {
  pace_setting.store(kUnpaced);
  game_schedule = FrameSchedule{};
}
