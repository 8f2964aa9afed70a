#include "platform/web/clock.h"

#include <emscripten.h>

#include "platform/backend.h"
#include "platform/web/display.h"
#include "platform/web/page_contract.h"

// Hands the thread to the browser for at least `milliseconds`; 0 queues the game's return behind
// whatever already waits (a message, not a timer). Browsers hold a timer shorter than 4 ms back to
// 4 ms when it is set from a chain of timers' tasks, as the game's waits would be: a short timer is
// therefore set from a message's task, which starts no chain.
// Left as written: clang-format would split JavaScript's arrows.
// clang-format off
EM_ASYNC_JS(void, wait_in_browser, (int milliseconds), {
  if (Module.ailenGameStopped) return new Promise(() => {});
  await new Promise((resume) => {
    if (milliseconds >= 4) {
      setTimeout(resume, milliseconds);
      return;
    }
    if (!Module.ailenWake) Module.ailenWake = new MessageChannel();
    const wake = Module.ailenWake;
    wake.port1.onmessage = milliseconds > 0 ? () => setTimeout(resume, milliseconds) : resume;
    wake.port2.postMessage(null);
  });
});
// clang-format on

EM_JS(int, milliseconds_into_second, (), { return new Date().getMilliseconds(); });

EM_JS(void, mark_game_stopped, (), { Module.ailenGameStopped = true; });

namespace {

// A little over half of a 60 Hz display frame: the page still paints every frame.
constexpr double kLongestRunMs = 10;
// The window of the second in which take_clock_base may start its spin for the next second: late
// enough to spin briefly, early enough that the second cannot turn before its first look.
constexpr int kSpinFromMs = 990;
constexpr int kSpinUntilMs = 998;
// How late a timer may fire on a busy machine, for all the wait aims at.
constexpr int kTimerSlackMs = 25;

double last_yield_ms = 0;

// `whole_picture`: the screen holds a whole picture while the game waits, so the page may paint
// it (between frames, or wherever automatic presentation would copy it).
void wait(int milliseconds, bool whole_picture) {
  game_sleeps(whole_picture);
  wait_in_browser(milliseconds);
  game_wakes();
  last_yield_ms = emscripten_get_now();
}

}  // namespace

std::int64_t WebClock::now_ms() {
  return system_clock().now_ms();
}

void WebClock::sleep_ms(int milliseconds) {
  wait(milliseconds, automatic_presentation_on());
}

std::int64_t WebClock::local_seconds_of_day() {
  return system_clock().local_seconds_of_day();
}

std::int64_t WebClock::now_us() {
  return static_cast<std::int64_t>(emscripten_get_now() * 1000);
}

// Only the frame pace sleeps until a time, between a frame's drawing and its presentation.
void WebClock::sleep_until_us(std::int64_t deadline_us) {
  for (;;) {
    const std::int64_t left_us = deadline_us - now_us();
    if (left_us <= 0) return;
    // Whole milliseconds, rounded up: a timer never fires early, so one wait is enough.
    wait(static_cast<int>((left_us + 999) / 1000), true);
  }
}

void yield_if_due() {
  if (emscripten_get_now() - last_yield_ms >= kLongestRunMs) wait(0, true);
}

void sleep_until_just_before_next_second() {
  // A timer may fire late on a busy machine, past the edge; the last stretch is therefore yielded
  // through rather than slept, and the caller's spin starts only inside the window.
  for (;;) {
    const int into_second = milliseconds_into_second();
    if (into_second >= kSpinFromMs && into_second < kSpinUntilMs) return;
    const int until_window = kSpinFromMs - into_second;
    wait(until_window > kTimerSlackMs ? until_window - kTimerSlackMs : 0,
         automatic_presentation_on());
  }
}

void stop_waking_the_game() {
  mark_game_stopped();
}
