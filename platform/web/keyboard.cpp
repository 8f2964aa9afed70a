// The page's key presses: as KeyboardEvent.key and the modifiers held (typed keys), or also by
// their place and with their releases (the arcade controls, which the page's own controls hold
// too); the held keys' repeats on a timer of their own.
#include "platform/web/keyboard.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdint>
#include <string_view>

#include "platform/backend.h"
#include "platform/web/dialog_window.h"
#include "platform/web/page_contract.h"

namespace {

// The page carries out a key's window command itself once web_key has returned; the backend's
// window commands only say which.
KeyResult window_result = KeyResult::taken;

long repeat_interval_id = 0;

// A key going down with the arcade controls on.
struct ArcadeKey {
  HeldKey place;
  HeldKey arrow;
  bool repeat = false;  // the browser's own repeat of a key held
};

KeyResult press_key(std::string_view key, Modifiers modifiers, const ArcadeKey* arcade = nullptr) {
  if (is_break_key(key, modifiers)) {
    request_close();
    return KeyResult::taken;
  }
  const KeyAction action = translate_browser_key(key, modifiers);
  // An open dialog takes every key, as its window would have the focus; it acts on typed ones.
  const bool typed = action.kind == KeyAction::Kind::queue;
  if (press_dialog_key(typed ? action.press.character : 0)) return KeyResult::taken;
  if (arcade != nullptr) {
    // In play a held key repeats at its own rate alone; a control is pressed by its place alone,
    // whatever the key there types.
    if (arcade->repeat && held_keys_in_play()) return KeyResult::taken;
    if (hold_key_down(arcade->place) || hold_key_down(arcade->arrow)) return KeyResult::taken;
    if (typed && held_controls_take_character(action.press.character)) return KeyResult::taken;
  }
  if (is_pause_key(key, modifiers)) {
    request_pause();
    return KeyResult::taken;
  }
  window_result = KeyResult::taken;
  return carry_out_key_action(action) ? window_result : KeyResult::leave_to_browser;
}

void repeat_tick(void*) {
  repeat_held_keys();
}

}  // namespace

void toggle_full_screen() {
  window_result = KeyResult::toggle_full_screen;
}

void show_new_pace(int) {
  window_result = KeyResult::pace_changed;
}

void start_repeating_held_keys() {
  repeat_interval_id = emscripten_set_interval(repeat_tick, kHeldKeysTickMs, nullptr);
}

void stop_repeating_held_keys() {
  emscripten_clear_interval(repeat_interval_id);
}

void show_sound_state(bool) {}

EMSCRIPTEN_KEEPALIVE bool web_paused() {
  return paused();
}

EMSCRIPTEN_KEEPALIVE int web_key(const char* key, int shift, int ctrl, int alt) {
  return static_cast<int>(press_key(key, Modifiers{shift != 0, ctrl != 0, alt != 0}));
}

EMSCRIPTEN_KEEPALIVE int web_key_down(const char* code, const char* key, int repeat, int shift,
                                      int ctrl, int alt) {
  const ArcadeKey arcade{HeldKey::place(browser_key_place(code)),
                         HeldKey::arrow(browser_special_key(key)), repeat != 0};
  return static_cast<int>(press_key(key, Modifiers{shift != 0, ctrl != 0, alt != 0}, &arcade));
}

EMSCRIPTEN_KEEPALIVE void web_key_up(const char* code, const char* key) {
  hold_key_up(HeldKey::place(browser_key_place(code)));
  hold_key_up(HeldKey::arrow(browser_special_key(key)));
}

EMSCRIPTEN_KEEPALIVE int web_control_down(int holder, const char* keys) {
  const std::int64_t now_ms = active_clock().now_ms();
  KeyResult result = KeyResult::taken;
  for (const char key : std::string_view(keys)) {
    if (hold_key_down(HeldKey::held_by(holder, key), now_ms)) continue;
    result = press_key(std::string_view(&key, 1), Modifiers{});
  }
  return static_cast<int>(result);
}

EMSCRIPTEN_KEEPALIVE void web_control_up(int holder, const char* keys) {
  for (const char key : std::string_view(keys)) hold_key_up(HeldKey::held_by(holder, key));
}

EMSCRIPTEN_KEEPALIVE void web_release_keys() {
  release_held_keys();
}
