/*
 * Spreads one ProgramSetup over the platform: name and window scale stay here for the two getters,
 * and the rest goes to the parts that use it. No lock guards the kept values.
 */
#include "platform/program/program_setup.h"

#include <utility>

#include "platform/screen/present.h"

namespace {

// Set before the threads start, and only read afterwards.
std::string set_up_name;
WindowScale set_up_window_scale;

}  // namespace

void set_up_program(ProgramSetup setup) {
  set_up_name = std::move(setup.name);
  set_up_window_scale = setup.window_scale;
  use_clock(setup.clock);
  use_prompt_clock(setup.prompt_clock);
  set_frame_pace(setup.frames_per_second);
  set_key_source(std::move(setup.key_source));
  use_held_controls(setup.held_controls ? &*setup.held_controls : nullptr);
  set_error_handler(std::move(setup.error_handler));
  set_exit_handler(std::move(setup.exit_handler));
  // False changes nothing: a second set-up does not switch low latency off here.
  if (setup.low_latency) present_with_low_latency();
  set_sound_switch(std::move(setup.sound_switch));
}

const std::string& program_name() {
  return set_up_name;
}

WindowScale chosen_window_scale() {
  return set_up_window_scale;
}
