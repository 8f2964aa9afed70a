// held_keys.h: the arcade controls, decided without a window. A control key held during play gives
// one press at once and then presses at a steady rate of its own, whatever the system's typing
// repeat; several held keys each keep repeating; a release stops at once. Controls are known by
// their place on the keyboard (the key that types them on a US layout), so every layout steers
// with the same keys, and the arrows steer too. While a line input waits, keys type what they
// type and nothing here acts.
//
// One writer: whoever calls these (the display thread) is the key ring's writer.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/keys/keys.h"
#include "platform/keys/named_keys.h"

// The rate of a held control: about 30 presses a second.
inline constexpr int kHeldRepeatMs = 33;
// How often a backend looks for the repeats due: well within one repeat.
inline constexpr int kHeldKeysTickMs = 8;

// The characters of the controls as poll_key gives them (the program takes them from the game).
struct HeldControls {
  char up = 0;
  char down = 0;
  char left = 0;
  char right = 0;
  char fire = 0;
};

// A key as it goes down and up: by its place (a PC set-1 scan code), an arrow, or a game's control
// that one of a page's own controls holds (its touch pad, a gamepad). Each of those holders has a
// number of its own, so that two holding the same control each hold it until they let go.
struct HeldKey {
  enum class Kind { place, arrow, control };
  Kind kind = Kind::place;
  std::uint8_t code = 0;  // the scan code of the place or arrow (named_keys.h), or the holder's
  char control = 0;       // Kind::control: the control's character, as poll_key gives it
  static HeldKey place(std::uint8_t scan_code) { return {Kind::place, scan_code}; }
  static HeldKey arrow(SpecialKey key);
  static HeldKey held_by(int holder, char control);
};

// The holders a page's controls may number, from 0; a larger number holds nothing.
inline constexpr int kControlHolders = 16;

class HeldKeys {
 public:
  HeldKeys(HeldControls controls, KeyRing& ring);

  // The control `key` holds, or 0 when it is none.
  char control_of(HeldKey key) const;
  // Whether a typed `character` is one of the controls, in either case: during play it is left to
  // its place, so Shift, Caps Lock and the layout change nothing.
  bool is_control_character(unsigned char character) const;

  // A key went down at `now_ms`. A control newly held in play is pressed at once; returns whether
  // the key is a control, taken here (false: left to typing). `typing` is true while a line input
  // waits. A second report of a key already down (the system's repeat) presses nothing.
  bool went_down(HeldKey key, std::int64_t now_ms, bool typing);
  void went_up(HeldKey key);
  // The window lost the keyboard: the releases of its keys down will not come. What a page's
  // own controls hold stays held until they let it go.
  void release_all();
  // The presses due at `now_ms` of the controls held. A repeat is pushed only while the ring has
  // room and no earlier press of the same control still waits in it, so no backlog builds up
  // behind a slow reader: a release stops at once, no key is doubled, and a key pressed meanwhile
  // always finds room. Nothing repeats while `typing` or paused.
  void repeat_due(std::int64_t now_ms, bool typing, bool paused);

 private:
  struct Control {
    char character = 0;
    int keys_down = 0;
    std::int64_t due_ms = 0;
  };
  static constexpr int kControls = 5;
  static constexpr int kKeyboardIds = 512;  // a place's or an arrow's; a holder's after them
  static constexpr int kKeyIds = kKeyboardIds + kControlHolders * kControls;
  int index_of(HeldKey key) const;  // of the control `key` holds; -1: none
  // Each key's own bit of down_, for a key that holds the control at `index`.
  static int id_of(HeldKey key, int index);
  void press(const Control& control);

  Control controls_[kControls];
  std::uint8_t arrow_codes_[4];  // of up, down, left, right
  KeyRing& ring_;
  std::bitset<kKeyIds> down_;
};

// The program's arcade controls: put in place by set_up_program before the threads start, or
// none (typed keys, the system's repeat). Display thread from then on.
void use_held_controls(const HeldControls* controls);
// nullptr unless the arcade controls are on.
HeldKeys* held_keys();

// What a backend calls, on the display thread, with the program's arcade controls (each does
// nothing without them). hold_key_down returns false for a key left to typing; release_held_keys
// is release_all's.
bool hold_key_down(HeldKey key);
// The same at `now_ms`, for keys going down together (a page's control holding a direction of two
// keys), which then repeat in step.
bool hold_key_down(HeldKey key, std::int64_t now_ms);
void hold_key_up(HeldKey key);
void release_held_keys();
// Whether the arcade controls are on and no line input waits: the system's own repeat is then
// left out.
bool held_keys_in_play();
// Often (every few milliseconds) while the arcade controls are on: the repeats due now.
void repeat_held_keys();
// During play the arcade controls take a typed control character, in either case: its place
// gives the press instead. False when the character is left to typing.
bool held_controls_take_character(unsigned char character);
