// program_setup.h: what a program hands the platform before its game starts, set in one call by
// every program (the window, the replay tool, the page) so that none of them wires it by hand.
#pragma once

#include "platform/keys/keys.h"
#include "platform/run_control/clock.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/timing/frame_pace.h"

struct ProgramSetup {
  Clock* clock = nullptr;            // where time comes from; nullptr: the system's clock
  Clock* prompt_clock = nullptr;     // where a prompt's waits and blink take it; nullptr: `clock`
  int frames_per_second = kUnpaced;  // the frame pace
  KeySource key_source;              // empty: the key ring, as the player types
  ErrorHandler error_handler;        // empty: every run-time error answered Yes
  ExitHandler exit_handler;          // empty: standard streams flushed, then the process ends
};

// Program start, before the game thread runs: puts every part of `setup` in place.
void set_up_program(ProgramSetup setup);
