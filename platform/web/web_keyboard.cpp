// The page's key presses, as KeyboardEvent.key and the modifiers held.
#include <emscripten.h>

#include "platform/keys/browser_keys.h"
#include "platform/keys/keys.h"
#include "platform/program/runtime.h"
#include "platform/random_and_clock/frame_pace.h"
#include "platform/web/web_dialog.h"

namespace {

// What the page does with the key afterwards.
enum PageAction : int {
  kLeaveToBrowser = 0,    // not the game's: scrolling, the browser's own shortcuts
  kTaken = 1,             // the game's; the page keeps the browser from acting on it
  kToggleFullScreen = 2,  // Alt+Enter: the page moves to the next screen mode
  kPaceChanged = 3,       // Ctrl+F11, Ctrl+F12: the page shows the new pace
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int web_key(const char* key, int shift, int ctrl, int alt) {
  const Modifiers modifiers{shift != 0, ctrl != 0, alt != 0};
  if (is_break_key(key, modifiers)) {
    request_close();
    return kTaken;
  }
  const KeyAction action = translate_browser_key(key, modifiers);
  // An open dialog takes every key, as its window would have the focus; it acts on typed ones.
  const bool typed = action.kind == KeyAction::Kind::queue;
  if (press_dialog_key(typed ? action.press.character : 0)) return kTaken;
  if (is_pause_key(key, modifiers)) {
    request_pause();
    return kTaken;
  }
  switch (action.kind) {
    case KeyAction::Kind::queue:
      deliver_key(action.press.character, action.press.scan_code);
      return kTaken;
    case KeyAction::Kind::toggle_full_screen:
      return kToggleFullScreen;
    case KeyAction::Kind::close:
      request_close();
      return kTaken;
    case KeyAction::Kind::slow_down:
      slow_down_frame_pace();
      return kPaceChanged;
    case KeyAction::Kind::speed_up:
      speed_up_frame_pace();
      return kPaceChanged;
    case KeyAction::Kind::nothing:
      break;
  }
  return kLeaveToBrowser;
}
