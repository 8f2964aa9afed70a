// backend.h: the one header through which a backend reaches the platform. A backend shows the
// game and takes its keys: platform/glut/ (FreeGLUT, with its linux/ and windows/ parts) and
// platform/web/ (the browser page), each a folder with a CMakeLists.txt of its own. Everything
// else (what a key means and does, where the picture goes, the dialog's texts and picture) is
// decided in the platform, where the unit tests reach it.
//
// What every backend defines is backend_contract.h. With the headers below it provides:
//   - a display loop on the display thread (in the page, the page's timers) that shows the newest
//     picture handed over, take_newest_picture(), about 60 times a second, where place_picture()
//     puts it, and cycles full screen with next_screen_mode() on Alt+Enter;
//   - a keyboard that hands each press to translate_character_key() or translate_special_key()
//     (translate_browser_key() for a browser's names) and the KeyAction to
//     carry_out_key_action(), which calls back the contract's window commands; with the arcade
//     controls on, each key's place and the arrows going down and up to hold_key_down() and
//     hold_key_up(), and repeat_held_keys() every few milliseconds;
//   - the pace's notice: a PaceNotice shown for a moment over the picture by show_new_pace(), and
//     in the same way the sound's (sound_notice_text()) by show_sound_state();
//   - the run-time error dialog: serve_error_dialog(), from take_error_question() to
//     answer_error_question(), the ErrorDialog drawn by the platform;
//   - the close button and Alt+F4: request_close(); and Ctrl+Break and Pause where the system has
//     them; housekeeping's cycle, housekeeping_cycle(), where no housekeeping thread runs;
//   - a Clock where the system's does not serve (web/clock.h).
//
// What a backend may call is what the headers below declare, and the system's services in os/;
// nothing else of the platform. (A file that includes X11's headers, whose KeyPress macro clashes
// with the key ring's KeyPress, includes only the header of this list that it needs.)
// A new backend adds its folder beside glut/ and web/, a branch in cmake/AilenPlatform.cmake, and
// the steps of ARCHITECTURE.md's checklist for a new port.
#pragma once

#include "platform/backend_contract.h"
#include "platform/keys/browser_keys.h"
#include "platform/keys/held_keys.h"
#include "platform/keys/key_translation.h"
#include "platform/keys/keys.h"
#include "platform/layer.h"
#include "platform/program/housekeeping.h"
#include "platform/program/program_folder.h"
#include "platform/program/program_setup.h"
#include "platform/run_control/clock.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/run_control/sound_switch.h"
#include "platform/screen/present.h"
#include "platform/screen/screen.h"
#include "platform/timing/frame_pace.h"
#include "platform/window/error_dialog.h"
#include "platform/window/error_question.h"
#include "platform/window/key_actions.h"
#include "platform/window/pace_notice.h"
#include "platform/window/picture_placement.h"
#include "platform/window/window_scale.h"
