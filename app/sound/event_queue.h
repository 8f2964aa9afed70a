// event_queue.h: sound events passed from one thread to another without a lock or an allocation:
// one thread pushes, one other thread pops. A push that finds the queue full drops its event, so
// the pushing thread (the game's) never waits for the popping one (the sound's).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "app/sound/sound_events.h"

class SoundEventQueue {
 public:
  static constexpr std::size_t kCapacity = 64;

  // The pushing thread. False, and the event dropped, when kCapacity events wait.
  bool push(SoundEvent event) {
    const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == kCapacity) return false;
    events_[tail % kCapacity] = event;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // The popping thread. False when none waits.
  bool pop(SoundEvent& event) {
    const std::uint32_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    event = events_[head % kCapacity];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  static_assert((kCapacity & (kCapacity - 1)) == 0, "the indices wrap round a power of two");
  std::array<SoundEvent, kCapacity> events_{};
  std::atomic<std::uint32_t> head_{0};  // written by the popping thread
  std::atomic<std::uint32_t> tail_{0};  // written by the pushing thread
};
