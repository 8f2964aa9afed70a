// program_setup.h: what a program hands the platform before its game starts, set in one call by
// every program (the window, the replay tool, the page) so that none of them wires it by hand.
#pragma once

#include <optional>
#include <string>

#include "platform/keys/held_keys.h"
#include "platform/keys/keys.h"
#include "platform/run_control/clock.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/run_control/sound_switch.h"
#include "platform/timing/frame_pace.h"
#include "platform/window/window_scale.h"

struct ProgramSetup {
  std::string name;                  // as the program's messages say it: "ailen"
  Clock* clock = nullptr;            // where time comes from; nullptr: the system's clock
  Clock* prompt_clock = nullptr;     // where a prompt's waits and blink take it; nullptr: `clock`
  int frames_per_second = kUnpaced;  // the frame pace
  KeySource key_source;              // empty: the key ring, as the player types
  std::optional<HeldControls> held_controls;  // empty: typed keys, with the system's repeat
  ErrorHandler error_handler;                 // empty: every run-time error answered Yes
  ExitHandler exit_handler;  // empty: standard streams flushed, then the process ends
  WindowScale window_scale;  // how large a window opens: one to one unless chosen
  bool low_latency = false;  // present_with_low_latency (present.h)
  SoundSwitch sound_switch;  // empty: no sound, and F9 a key like any other
};

// Program start, before the game thread runs: puts every part of `setup` in place.
void set_up_program(ProgramSetup setup);

// The name the program was set up with: the backends' own messages begin with it, and the page's
// error dialog, which has no executable file to name, gives it in its title.
const std::string& program_name();

// The window's scale the program was set up with, for the backend that opens a window.
WindowScale chosen_window_scale();
