// keys.h: the key ring between the display thread (only writer) and the game thread (only reader).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

struct KeyPress {
  std::uint8_t character = 0;
  std::uint8_t scan_code = 0;
};

// Sixteen entries, one always left empty: at most 15 presses wait. Lock-free: the writer moves
// only the write index, the reader only the read index.
class KeyRing {
 public:
  static constexpr int kEntries = 16;
  // Writer. Returns false (the press is discarded) when 15 already wait.
  bool push(KeyPress press);
  // Reader. Returns false when nothing waits.
  bool pop(KeyPress& press);
  bool empty() const;
  // Writer: whether a press equal to `press` still waits. The reader never writes an entry, so
  // the writer may read those it wrote while they wait.
  bool waits(KeyPress press) const;

 private:
  std::array<KeyPress, kEntries> entries_{};
  std::atomic<std::uint8_t> read_{0};
  std::atomic<std::uint8_t> write_{0};
};

// The program's one ring.
KeyRing& key_ring();

// Display thread: one key press from the keyboard. During a pause the press only ends the pause.
void deliver_key(std::uint8_t character, std::uint8_t scan_code);

// Where poll_key takes its keys from: the ring, unless a host puts another source in place (the
// recorder, which notes each key the ring gives; the replay of a recording, which hands over the
// recorded ones; the replay tool, which has no keyboard and reads an empty ring at a prompt as
// Enter). The source runs on the game thread and returns false when no key waits. Put in
// place before the game thread starts; an empty source means the ring.
using KeySource = std::function<bool(KeyPress& press)>;
void set_key_source(KeySource source);
