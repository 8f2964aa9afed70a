/*
 * Turns keys held down into a steady stream of key presses in the key ring, one stream per control
 * however many keys hold it. A press or release is matched to a control, then to an id in a set of
 * keys that are down, and each control counts its ids in that set. The first key down enters a
 * press at once, and a timer's call adds the repeats. The free functions at the end apply this to
 * the program's single optional instance and do nothing when there is none.
 */
#include "platform/keys/held_keys.h"

#include <cctype>
#include <optional>

#include "platform/keys/key_translation.h"
#include "platform/keys/line_input.h"
#include "platform/run_control/clock.h"
#include "platform/run_control/run_requests.h"

namespace {

// Set before the threads start; the display thread alone uses it afterwards.
std::optional<HeldKeys> program_held_keys;

std::uint8_t arrow_code(SpecialKey key) {
  const SpecialKeyFacts* facts = facts_of(key);
  return facts == nullptr ? 0 : facts->scan_code;
}

}  // namespace

HeldKey HeldKey::arrow(SpecialKey key) {
  return {Kind::arrow, arrow_code(key)};
}

HeldKey HeldKey::held_by(int holder, char control) {
  // A number out of range names no holder: the key then holds nothing.
  if (holder < 0 || holder >= kControlHolders) return {Kind::control, 0, 0};
  return {Kind::control, static_cast<std::uint8_t>(holder), control};
}

// The first four controls and the arrow codes stand in the same order, so one index serves both;
// fire comes last and has no arrow.
HeldKeys::HeldKeys(HeldControls controls, KeyRing& ring)
    : controls_{{controls.up}, {controls.down}, {controls.left}, {controls.right}, {controls.fire}},
      arrow_codes_{arrow_code(SpecialKey::up), arrow_code(SpecialKey::down),
                   arrow_code(SpecialKey::left), arrow_code(SpecialKey::right)},
      ring_(ring) {}

int HeldKeys::index_of(HeldKey key) const {
  for (int i = 0; i < kControls; ++i) {
    const char character = controls_[i].character;
    // An unused control matches nothing. This also makes the key that held_by returns for a bad
    // holder, whose control is 0, belong to no control.
    if (character == 0) continue;
    bool found = false;
    switch (key.kind) {
      case HeldKey::Kind::place:
        found = scan_code_for_character(static_cast<unsigned char>(character)) == key.code;
        break;
      case HeldKey::Kind::arrow:
        found = i < 4 && arrow_codes_[i] == key.code;
        break;
      case HeldKey::Kind::control:
        found = key.control == character;
        break;
    }
    if (found) return i;
  }
  return -1;
}

// Gives each source its own range, so that equal codes do not collide: place 30 has id 30, arrow
// code 30 has id 286. Holders follow from kKeyboardIds, one block of kControls each, so a holder
// can hold several controls at once.
int HeldKeys::id_of(HeldKey key, int index) {
  switch (key.kind) {
    case HeldKey::Kind::place:
      return key.code;
    case HeldKey::Kind::arrow:
      return 256 + key.code;
    case HeldKey::Kind::control:
      break;
  }
  return kKeyboardIds + key.code * kControls + index;
}

char HeldKeys::control_of(HeldKey key) const {
  const int index = index_of(key);
  return index < 0 ? 0 : controls_[index].character;
}

bool HeldKeys::is_control_character(unsigned char character) const {
  const int lower = std::tolower(character);
  for (const Control& control : controls_) {
    if (control.character != 0 && control.character == lower) return true;
  }
  return false;
}

void HeldKeys::press(const Control& control) {
  const auto character = static_cast<std::uint8_t>(control.character);
  ring_.push({character, scan_code_for_character(character)});
}

// True means the key belongs to a control and has been dealt with, even if it entered nothing;
// false leaves it to the caller, as when a line is being typed.
bool HeldKeys::went_down(HeldKey key, std::int64_t now_ms, bool typing) {
  const int index = index_of(key);
  if (index < 0 || typing) return false;
  Control* control = &controls_[index];
  const int id = id_of(key, index);
  // The system's own auto-repeat sends further presses of a key already down; counting them would
  // leave the control held after its single release.
  if (down_.test(id)) return true;
  down_.set(id);
  // Only the change from 0 to 1 enters a press. If a letter and an arrow hold the same control,
  // the second adds to the count, and the control stays held until both are up.
  if (control->keys_down++ == 0) {
    press(*control);
    control->due_ms = now_ms + kHeldRepeatMs;
  }
  return true;
}

void HeldKeys::went_up(HeldKey key) {
  const int index = index_of(key);
  if (index < 0) return;
  const int id = id_of(key, index);
  // A release may come without a recorded press, as when the key went down during typing or
  // release_all cleared it. Ignoring it keeps the count from going below zero.
  if (!down_.test(id)) return;
  down_.reset(id);
  --controls_[index].keys_down;
}

void HeldKeys::repeat_due(std::int64_t now_ms, bool typing, bool paused) {
  for (Control& control : controls_) {
    if (control.keys_down == 0 || now_ms < control.due_ms) continue;
    const auto character = static_cast<std::uint8_t>(control.character);
    const KeyPress repeat{character, scan_code_for_character(character)};
    // A repeat is skipped while an equal one still waits, so a game that reads slowly does not
    // find a backlog after the key is let go.
    if (!typing && !paused && !ring_.waits(repeat)) ring_.push(repeat);
    // A steady rate on average, but a repeat missed (a late timer, a full ring) is not made up.
    control.due_ms += kHeldRepeatMs;
    // If the interval were 100 ms and the repeat due at 1000, a call at 1030 would set the next to
    // 1100, but one at 1250 would set it to 1350.
    if (control.due_ms <= now_ms) control.due_ms = now_ms + kHeldRepeatMs;
  }
}

// Lets go of the keyboard's keys only. Each count is rebuilt from the holders' ids, which stay
// set: a control held by one key and one holder drops from 2 to 1.
void HeldKeys::release_all() {
  for (int i = 0; i < kControls; ++i) {
    int held_by_holders = 0;
    for (int holder = 0; holder < kControlHolders; ++holder) {
      held_by_holders += down_.test(kKeyboardIds + holder * kControls + i) ? 1 : 0;
    }
    controls_[i].keys_down = held_by_holders;
  }
  for (int id = 0; id < kKeyboardIds; ++id) down_.reset(id);
}

void use_held_controls(const HeldControls* controls) {
  program_held_keys.reset();
  if (controls != nullptr) program_held_keys.emplace(*controls, key_ring());
}

HeldKeys* held_keys() {
  return program_held_keys ? &*program_held_keys : nullptr;
}

bool hold_key_down(HeldKey key) {
  return hold_key_down(key, active_clock().now_ms());
}

bool hold_key_down(HeldKey key, std::int64_t now_ms) {
  HeldKeys* held = held_keys();
  if (held == nullptr) return false;
  const bool typing = line_input_waits();
  // As a typed key does, the press that ends a pause is consumed, and starts no hold.
  if (!typing && held->control_of(key) != 0 && consume_key_if_paused()) return true;
  return held->went_down(key, now_ms, typing);
}

// Releases are taken even while a line is being typed, or a key held when typing began would still
// count as down afterwards.
void hold_key_up(HeldKey key) {
  if (HeldKeys* held = held_keys()) held->went_up(key);
}

bool held_keys_in_play() {
  return held_keys() != nullptr && !line_input_waits();
}

void release_held_keys() {
  if (HeldKeys* held = held_keys()) held->release_all();
}

void repeat_held_keys() {
  if (HeldKeys* held = held_keys()) {
    held->repeat_due(active_clock().now_ms(), line_input_waits(), paused());
  }
}

bool held_controls_take_character(unsigned char character) {
  const HeldKeys* held = held_keys();
  return held != nullptr && !line_input_waits() && held->is_control_character(character);
}
