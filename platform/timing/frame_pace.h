// frame_pace.h: an optional pace for the frame loop, N frames a second on a fixed schedule.
//
// present_frame waits for its frame's slot; the game knows nothing of it. Unpaced (the default)
// the loop runs as fast as the machine allows. The pace is one atomic setting that any thread may
// change (the command line before the game starts, the display thread on the pace keys); the
// schedule itself belongs to the game thread.
//
// The schedule: slot k of a schedule started at t0 is t0 + k seconds / N, on the monotonic clock,
// so rounding never accumulates. A frame that reaches present_frame after its slot goes on at
// once; one that has missed it by more than a whole frame interval (a slow frame, a prompt, Pause,
// the error dialog) starts a new schedule from that moment instead of running catch-up frames. So
// a frame woken a little late costs the schedule nothing, and a long hold builds up no debt. A
// change of pace starts a new schedule too.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kUnpaced = 0;
inline constexpr int kSlowestPace = 1;
inline constexpr int kFastestPace = 100000;

// Any thread. `frames_per_second` is kUnpaced or from kSlowestPace to kFastestPace.
void set_frame_pace(int frames_per_second);
int frame_pace();

// The pace keys' ladder: 30, 60, 100, 150, 200, 300, 500, 1000, then unpaced. From a pace
// between two rungs the next rung that way; unpaced is above the top rung; the slowest rung and
// unpaced are the ends.
int slower_pace(int frames_per_second);
int faster_pace(int frames_per_second);

// The pace keys (display thread): one rung slower or faster; returns the new pace.
int slow_down_frame_pace();
int speed_up_frame_pace();

// What the pace notice says: "200 frames/s" or "unpaced".
std::string pace_notice_text(int frames_per_second);

// The schedule, without a clock: the game thread's state between frames.
class FrameSchedule {
 public:
  // The time at which the frame that arrives at `now_us` may go on under `frames_per_second`:
  // `now_us` itself when it starts a schedule (unpaced, the first frame, a new pace, or a frame
  // more than a whole interval late); a time already past when it is a little late.
  std::int64_t slot_for_frame(int frames_per_second, std::int64_t now_us);
  // The frame goes on at `now_us`, not at its slot (it was held by a pause while it waited): the
  // schedule starts again from there.
  void start_again(std::int64_t now_us);

 private:
  int pace_ = kUnpaced;
  std::int64_t start_us_ = 0;
  std::int64_t frames_since_start_ = 0;
};

// Game thread, from present_frame: waits, asleep, until this frame's slot. Serves a pending
// pause or close request during a long wait, so neither waits for a slow pace.
void wait_for_frame_slot();
