#include "platform/program/program_setup.h"

#include <utility>

void set_up_program(ProgramSetup setup) {
  use_clock(setup.clock);
  use_prompt_clock(setup.prompt_clock);
  set_frame_pace(setup.frames_per_second);
  set_key_source(std::move(setup.key_source));
  set_error_handler(std::move(setup.error_handler));
  set_exit_handler(std::move(setup.exit_handler));
}
