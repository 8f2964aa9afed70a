/*
 * Maps each kind of action to the call that carries it out; for pace and sound the change is made
 * first, and its result is what the notice shows.
 */
#include "platform/window/key_actions.h"

#include "platform/backend_contract.h"
#include "platform/keys/keys.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/sound_switch.h"
#include "platform/timing/frame_pace.h"

bool carry_out_key_action(const KeyAction& action) {
  switch (action.kind) {
    case KeyAction::Kind::queue:
      deliver_key(action.press.character, action.press.scan_code);
      return true;
    case KeyAction::Kind::toggle_full_screen:
      toggle_full_screen();
      return true;
    case KeyAction::Kind::slow_down:
      show_new_pace(slow_down_frame_pace());
      return true;
    case KeyAction::Kind::speed_up:
      show_new_pace(speed_up_frame_pace());
      return true;
    case KeyAction::Kind::close:
      request_close();
      return true;
    case KeyAction::Kind::switch_sound:
      // Without a sound switch the key has no special meaning, so the program receives it as an
      // ordinary press.
      if (!has_sound_switch()) {
        deliver_key(action.press.character, action.press.scan_code);
      } else {
        show_sound_state(turn_sound_switch());
      }
      return true;
    // Leaves the switch for the false below, the one result that reports the key as unused.
    case KeyAction::Kind::nothing:
      break;
  }
  return false;
}
