// out_of_memory.h: a program that runs out of memory says so and ends, rather than aborting.
#pragma once

// From now on an allocation failure (std::bad_alloc) that nothing catches, on any thread, ends
// the process at once with "PROGRAM: out of memory" on standard error and status 1, where the
// C++ runtime would abort (SIGABRT; status 3 on Windows). Code that catches it, as the image
// loader does, still does. Every other uncaught exception aborts as before.
void end_with_a_line_when_out_of_memory(const char* program);
