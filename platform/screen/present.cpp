#include "platform/screen/present.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/run_control/clock.h"
#include "platform/run_control/run_requests.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"
#include "platform/timing/frame_pace.h"

namespace {

enum class BufferState { free, filling, ready, shown };

struct PictureBuffer {
  Picture picture;
  BufferState state = BufferState::free;
};

// The buffers' states and sequence numbers change only under this lock; the pixels of a buffer
// are written only while it is `filling` and read only while it is `shown`, outside the lock.
std::mutex buffers_mutex;
std::array<PictureBuffer, 3> buffers;
std::uint64_t last_sequence = 0;
// Told each hand-over, for a display waiting for the next picture.
std::condition_variable picture_handed_over;

std::atomic<bool> copies_wanted{true};
std::atomic<bool> low_latency{false};
// The screen's change count when a picture was last handed over without a copy; under the lock.
std::optional<std::uint64_t> changes_at_hand_over;

enum class AutoMode { on, off, switch_off_requested };
std::atomic<AutoMode> auto_mode{AutoMode::on};

// A free buffer, else the oldest ready one; nullptr when every buffer is busy.
PictureBuffer* buffer_to_fill() {
  PictureBuffer* oldest_ready = nullptr;
  for (PictureBuffer& buffer : buffers) {
    if (buffer.state == BufferState::free) return &buffer;
    if (buffer.state == BufferState::ready &&
        (oldest_ready == nullptr || buffer.picture.sequence < oldest_ready->picture.sequence)) {
      oldest_ready = &buffer;
    }
  }
  return oldest_ready;
}

// The buffer with the newest picture handed over to the display: among the ready ones, and with
// `shown_counts` the shown one too; nullptr when there is none.
PictureBuffer* newest_handed_over(bool shown_counts) {
  PictureBuffer* newest = nullptr;
  for (PictureBuffer& buffer : buffers) {
    const bool counts =
        buffer.state == BufferState::ready || (shown_counts && buffer.state == BufferState::shown);
    if (counts && (newest == nullptr || buffer.picture.sequence > newest->picture.sequence)) {
      newest = &buffer;
    }
  }
  return newest;
}

}  // namespace

void publish_screen() {
  if (!copies_wanted.load(std::memory_order_relaxed)) {
    {
      std::lock_guard lock(buffers_mutex);
      ++last_sequence;
      changes_at_hand_over = screen_changes();
    }
    picture_handed_over.notify_all();
    return;
  }
  PictureBuffer* target = nullptr;
  {
    std::lock_guard lock(buffers_mutex);
    target = buffer_to_fill();
    if (target == nullptr) return;
    target->state = BufferState::filling;
  }
  copy_screen(target->picture);
  {
    std::lock_guard lock(buffers_mutex);
    target->picture.sequence = ++last_sequence;
    target->state = BufferState::ready;
  }
  picture_handed_over.notify_all();
}

void publish_without_copies() {
  copies_wanted.store(false, std::memory_order_relaxed);
}

bool screen_holds_picture_handed_over() {
  std::lock_guard lock(buffers_mutex);
  return changes_at_hand_over == screen_changes();
}

std::uint64_t pictures_handed_over() {
  std::lock_guard lock(buffers_mutex);
  return last_sequence;
}

std::uint64_t wait_for_picture_after(std::uint64_t sequence, int longest_ms) {
  std::unique_lock lock(buffers_mutex);
  // A bound on the wait, not a time the platform reads, so it need not come from the Clock.
  picture_handed_over.wait_for(lock, std::chrono::milliseconds(longest_ms),
                               [sequence] { return last_sequence > sequence; });
  return last_sequence;
}

bool copy_newest_picture(Image& destination) {
  std::lock_guard lock(buffers_mutex);
  const PictureBuffer* newest = newest_handed_over(true);
  if (newest == nullptr) return false;
  destination = newest->picture;
  return true;
}

const Picture* take_newest_picture() {
  std::lock_guard lock(buffers_mutex);
  PictureBuffer* newest = newest_handed_over(false);
  if (newest == nullptr) {
    // Nothing new: the picture shown last, the only buffer that can still be shown.
    const PictureBuffer* shown = newest_handed_over(true);
    return shown != nullptr ? &shown->picture : nullptr;
  }
  for (PictureBuffer& buffer : buffers) {
    const bool older = buffer.state == BufferState::ready || buffer.state == BufferState::shown;
    if (&buffer != newest && older) buffer.state = BufferState::free;
  }
  newest->state = BufferState::shown;
  return &newest->picture;
}

bool automatic_presentation_on() {
  return auto_mode.load() != AutoMode::off;
}

void switch_automatic_presentation_on() {
  auto_mode.store(AutoMode::on);
}

void switch_automatic_presentation_off() {
  auto_mode.store(AutoMode::switch_off_requested);
  while (auto_mode.load() != AutoMode::off) {
    obey_stop_and_pause();
    active_clock().sleep_ms(1);
  }
}

void present_with_low_latency() {
  low_latency.store(true, std::memory_order_relaxed);
}

bool low_latency_presentation() {
  return low_latency.load(std::memory_order_relaxed);
}

// Only this thread switches automatic presentation on, so the slot's wait cannot change it.
void present_frame() {
  obey_stop_and_pause();
  if (automatic_presentation_on()) {
    wait_for_frame_slot();
    switch_automatic_presentation_off();
  } else if (low_latency_presentation()) {
    publish_screen();
    wait_for_frame_slot();
  } else {
    wait_for_frame_slot();
    publish_screen();
  }
}

void present_automatically() {
  switch (auto_mode.load()) {
    case AutoMode::on:
      publish_screen();
      break;
    case AutoMode::switch_off_requested: {
      publish_screen();
      AutoMode requested = AutoMode::switch_off_requested;
      auto_mode.compare_exchange_strong(requested, AutoMode::off);
      break;
    }
    case AutoMode::off:
      break;
  }
}

void reset_presentation_for_tests() {
  std::lock_guard lock(buffers_mutex);
  for (PictureBuffer& buffer : buffers) buffer = PictureBuffer{};
  last_sequence = 0;
  changes_at_hand_over.reset();
  copies_wanted.store(true);
  low_latency.store(false);
  auto_mode.store(AutoMode::on);
}
