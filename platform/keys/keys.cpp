// keys.cpp: the key ring, poll_key and the keyboard's way into the ring.
//
// One writer (the display thread) and one reader (the game thread). Each side moves only its own
// index, and publishes it with release after touching the entry, so the other side, reading that
// index with acquire, sees the entry complete.

#include "platform/keys/keys.h"

#include <atomic>
#include <string>
#include <utility>

#include "platform/layer.h"
#include "platform/run_control/run_requests.h"

namespace {

constexpr std::uint8_t next_index(std::uint8_t index) {
  return static_cast<std::uint8_t>((index + 1) % KeyRing::kEntries);
}

// Set before the game thread starts and read only by it, so it needs no lock.
KeySource key_source;

}  // namespace

bool KeyRing::push(KeyPress press) {
  const std::uint8_t write = write_.load(std::memory_order_relaxed);
  const std::uint8_t next = next_index(write);
  if (next == read_.load(std::memory_order_acquire)) {
    return false;  // 15 wait: the one entry left empty tells a full ring from an empty one
  }
  entries_[write] = press;
  write_.store(next, std::memory_order_release);
  return true;
}

bool KeyRing::pop(KeyPress& press) {
  const std::uint8_t read = read_.load(std::memory_order_relaxed);
  if (read == write_.load(std::memory_order_acquire)) {
    return false;
  }
  press = entries_[read];
  read_.store(next_index(read), std::memory_order_release);
  return true;
}

bool KeyRing::empty() const {
  return read_.load(std::memory_order_acquire) == write_.load(std::memory_order_acquire);
}

bool KeyRing::waits(KeyPress press) const {
  const std::uint8_t write = write_.load(std::memory_order_relaxed);
  for (std::uint8_t i = read_.load(std::memory_order_acquire); i != write; i = next_index(i)) {
    if (entries_[i].character == press.character && entries_[i].scan_code == press.scan_code) {
      return true;
    }
  }
  return false;
}

KeyRing& key_ring() {
  static KeyRing ring;
  return ring;
}

void deliver_key(std::uint8_t character, std::uint8_t scan_code) {
  if (consume_key_if_paused()) {
    return;
  }
  key_ring().push({character, scan_code});
}

void set_key_source(KeySource source) {
  key_source = std::move(source);
}

std::string poll_key() {
  obey_stop_and_pause();
  KeyPress press;
  if (!(key_source ? key_source(press) : key_ring().pop(press))) {
    return {};
  }
  if (press.character != 0) {
    return std::string(1, static_cast<char>(press.character));
  }
  if (press.scan_code != 0) {
    return {'\0', static_cast<char>(press.scan_code)};
  }
  return std::string(1, '\0');
}
