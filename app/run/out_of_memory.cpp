#include "app/run/out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "platform/os/os.h"

namespace {

const char* program_name = "";

// The exception that reached std::terminate is still the current one here.
[[noreturn]] void end_program_on_uncaught_exception() {
  try {
    if (const std::exception_ptr uncaught = std::current_exception()) {
      std::rethrow_exception(uncaught);
    }
  } catch (const std::bad_alloc&) {
    // Standard error is unbuffered: the line needs no memory of its own.
    std::fprintf(stderr, "%s: out of memory\n", program_name);
    end_process_now(1);
  } catch (...) {
  }
  std::abort();
}

}  // namespace

void end_with_a_line_when_out_of_memory(const char* program) {
  program_name = program;
  std::set_terminate(end_program_on_uncaught_exception);
}
