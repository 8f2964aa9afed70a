// Program end, pause and run-time errors.
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/keys.h"
#include "platform/present.h"
#include "platform/testing.h"
#include "support/drain_key_ring.h"

namespace {

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    reset_runtime_for_tests();
  }
  void TearDown() override { reset_runtime_for_tests(); }
};

// The process-ending paths run in a child process (death tests), with a real housekeeping
// thread, as in the program.
void start_housekeeping() {
  std::thread(run_housekeeping).detach();
}

TEST_F(RuntimeTest, ErrorAnsweredYesGoesOnWithWhatTheHandlerSaw) {
  std::vector<RuntimeError> seen;
  set_error_handler([&](const RuntimeError& error) {
    seen.push_back(error);
    return true;
  });
  raise_runtime_error(kErrorInvalidHandle, "Invalid handle", 41);
  raise_runtime_error(kErrorIllegalFunctionCall, "Illegal function call", 7);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].number, 258u);
  EXPECT_EQ(seen[0].message, "Invalid handle");
  EXPECT_EQ(seen[0].line, 41u);
  EXPECT_EQ(seen[1].number, 5u);
  EXPECT_EQ(seen[1].message, "Illegal function call");
  EXPECT_FALSE(close_requested());
}

TEST_F(RuntimeTest, ErrorAnsweredNoEndsTheProgramWithStatusZero) {
  EXPECT_EXIT(
      {
        start_housekeeping();
        set_error_handler([](const RuntimeError&) { return false; });
        raise_runtime_error(kErrorInvalidHandle, "Invalid handle", 1);
        std::_Exit(3);  // never reached: the game thread stays parked
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(RuntimeTest, EndProgramExitsWithStatusZeroAndSaysNothing) {
  EXPECT_EXIT(
      {
        start_housekeeping();
        end_program();
      },
      ::testing::ExitedWithCode(0), "^$");
}

TEST_F(RuntimeTest, CloseRequestFromAnotherThreadStopsTheGameBeforeItsNextStep) {
  EXPECT_EXIT(
      {
        start_housekeeping();
        std::thread([] { request_close(); }).detach();
        for (;;) serve_requests();  // a game that never ends by itself
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(RuntimeTest, ExitHandlerRunsAfterTheGameThreadHasStopped) {
  EXPECT_EXIT(
      {
        set_exit_handler([](int status) {
          std::fprintf(stderr, "stopped=%d status=%d\n", game_thread_stopped() ? 1 : 0, status);
        });
        start_housekeeping();
        end_program();
      },
      ::testing::ExitedWithCode(0), "stopped=1 status=0");
}

TEST_F(RuntimeTest, PauseHoldsTheGameUntilAKeyThatIsConsumed) {
  drain_key_ring();
  request_pause();
  std::atomic<bool> served{false};
  std::thread game([&] {
    serve_requests();
    served = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(served.load());
  deliver_key('w', 17);
  game.join();
  EXPECT_TRUE(served.load());
  EXPECT_FALSE(paused());
  EXPECT_TRUE(key_ring().empty()) << "the key that ends a pause is consumed";
  deliver_key('w', 17);
  KeyPress press;
  ASSERT_TRUE(key_ring().pop(press)) << "after the pause, keys are queued again";
  EXPECT_EQ(press.character, 'w');
}

TEST_F(RuntimeTest, CloseRequestEndsAPause) {
  EXPECT_EXIT(
      {
        start_housekeeping();
        request_pause();
        std::thread([] {
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          request_close();
        }).detach();
        serve_requests();
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
