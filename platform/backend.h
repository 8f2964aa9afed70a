// backend.h: the one header through which a backend reaches the platform. A backend shows the
// game and takes its keys: platform/glut/ (FreeGLUT, with its linux/ and windows/ parts) and
// platform/web/ (the browser page). Everything else (what a key means, where the picture goes,
// the dialog's texts and picture) is decided in the platform, where the unit tests reach it.
//
// What a backend provides, and the platform calls it for:
//   - a display loop on the display thread (in the page, the page's timers) that shows the newest
//     picture handed over, take_newest_picture(), about 60 times a second, where place_picture()
//     puts it, and cycles full screen with next_screen_mode() on Alt+Enter;
//   - a keyboard that hands each press to translate_character_key() or translate_special_key()
//     (translate_browser_key() for a browser's names) and carries out the KeyAction: a key-ring
//     entry through deliver_key(), full screen, pause or close;
//   - the pace keys: slow_down_frame_pace() and speed_up_frame_pace(), shown by a PaceNotice for a
//     moment over the picture;
//   - the run-time error dialog: whenever take_error_question() gives a question, an ErrorDialog
//     shown until the player answers, then answer_error_question();
//   - the close button and Alt+F4: request_close(); and Ctrl+Break and Pause where the system has
//     them;
//   - for the programs, the start of its loop (glut/display.h: prepare_window_system and
//     run_display_thread; web/web_housekeeping.h and web/web_display.h for the page), and a
//     Clock where the system's does not serve (web/web_clock.h).
//
// What a backend may call is what the headers below declare, and the system's services in os/;
// nothing else of the platform. (A file that includes X11's headers, whose KeyPress macro clashes
// with the key ring's KeyPress, includes only the header of this list that it needs.)
// A new backend adds its folder beside glut/ and web/, a branch in cmake/AilenPlatform.cmake, and
// the steps of ARCHITECTURE.md's checklist for a new port.
#pragma once

#include "platform/keys/browser_keys.h"
#include "platform/keys/key_translation.h"
#include "platform/keys/keys.h"
#include "platform/layer.h"
#include "platform/program/housekeeping.h"
#include "platform/run_control/clock.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/screen/present.h"
#include "platform/screen/screen.h"
#include "platform/timing/frame_pace.h"
#include "platform/window/error_dialog.h"
#include "platform/window/error_question.h"
#include "platform/window/pace_notice.h"
#include "platform/window/picture_placement.h"
