// The page's key presses, as KeyboardEvent.key and the modifiers held.
#include <emscripten.h>

#include <string_view>

#include "platform/backend.h"
#include "platform/web/dialog_window.h"
#include "platform/web/page_contract.h"

namespace {

// The page carries out a key's window command itself once web_key has returned; the backend's
// window commands only say which.
KeyResult window_result = KeyResult::taken;

KeyResult press_key(std::string_view key, Modifiers modifiers) {
  if (is_break_key(key, modifiers)) {
    request_close();
    return KeyResult::taken;
  }
  const KeyAction action = translate_browser_key(key, modifiers);
  // An open dialog takes every key, as its window would have the focus; it acts on typed ones.
  const bool typed = action.kind == KeyAction::Kind::queue;
  if (press_dialog_key(typed ? action.press.character : 0)) return KeyResult::taken;
  if (is_pause_key(key, modifiers)) {
    request_pause();
    return KeyResult::taken;
  }
  window_result = KeyResult::taken;
  return carry_out_key_action(action) ? window_result : KeyResult::leave_to_browser;
}

}  // namespace

void toggle_full_screen() {
  window_result = KeyResult::toggle_full_screen;
}

void show_new_pace(int) {
  window_result = KeyResult::pace_changed;
}

void show_sound_state(bool) {}

EMSCRIPTEN_KEEPALIVE int web_key(const char* key, int shift, int ctrl, int alt) {
  return static_cast<int>(press_key(key, Modifiers{shift != 0, ctrl != 0, alt != 0}));
}
