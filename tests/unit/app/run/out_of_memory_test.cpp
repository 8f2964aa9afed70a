#include "app/run/out_of_memory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

// Thrown where nothing catches it, as a failed allocation on one of the program's threads is.
[[noreturn]] void throw_uncaught(bool out_of_memory) {
  std::thread([out_of_memory] {
    if (out_of_memory) throw std::bad_alloc();
    throw std::runtime_error("not about memory");
  }).join();
  std::abort();  // not reached: the thread ends the process
}

TEST(OutOfMemoryDeathTest, AnUncaughtFailedAllocationEndsTheProgramWithOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        end_with_a_line_when_out_of_memory("ailen-test");
        throw_uncaught(true);
      },
      testing::ExitedWithCode(1), "ailen-test: out of memory");
}

TEST(OutOfMemoryDeathTest, AnyOtherUncaughtExceptionStillAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
#ifdef _WIN32
  const auto aborted = testing::ExitedWithCode(3);
#else
  const auto aborted = testing::KilledBySignal(SIGABRT);
#endif
  EXPECT_EXIT(
      {
        end_with_a_line_when_out_of_memory("ailen-test");
        throw_uncaught(false);
      },
      aborted, "");
}

}  // namespace
