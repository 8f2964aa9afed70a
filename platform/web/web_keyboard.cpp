// The page's key presses, as KeyboardEvent.key and the modifiers held.
#include <emscripten.h>

#include <string_view>

#include "platform/backend.h"
#include "platform/web/page_contract.h"
#include "platform/web/web_dialog.h"

namespace {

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
  switch (action.kind) {
    case KeyAction::Kind::queue:
      deliver_key(action.press.character, action.press.scan_code);
      return KeyResult::taken;
    case KeyAction::Kind::toggle_full_screen:
      return KeyResult::toggle_full_screen;
    case KeyAction::Kind::close:
      request_close();
      return KeyResult::taken;
    case KeyAction::Kind::slow_down:
      slow_down_frame_pace();
      return KeyResult::pace_changed;
    case KeyAction::Kind::speed_up:
      speed_up_frame_pace();
      return KeyResult::pace_changed;
    case KeyAction::Kind::nothing:
      break;
  }
  return KeyResult::leave_to_browser;
}

}  // namespace

EMSCRIPTEN_KEEPALIVE int web_key(const char* key, int shift, int ctrl, int alt) {
  return static_cast<int>(press_key(key, Modifiers{shift != 0, ctrl != 0, alt != 0}));
}
