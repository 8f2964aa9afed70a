// Program end, pause and run-time errors.
#include "platform/run_control/run_requests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/keys/keys.h"
#include "platform/program/housekeeping.h"
#include "platform/run_control/clock.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/screen/present.h"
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

// The system's clock, in use while it lives, counting the sleeps of the thread that made it (the
// game thread, which sleeps only while a pause holds it) and running `at_sleep` at each.
class GameSleepCounter final : public Clock {
 public:
  explicit GameSleepCounter(std::function<void()> at_sleep = nullptr)
      : at_sleep_(std::move(at_sleep)) {
    use_clock(this);
  }
  ~GameSleepCounter() override { use_clock(nullptr); }
  GameSleepCounter(const GameSleepCounter&) = delete;
  GameSleepCounter& operator=(const GameSleepCounter&) = delete;

  std::int64_t now_ms() override { return system_clock().now_ms(); }
  std::int64_t local_seconds_of_day() override { return system_clock().local_seconds_of_day(); }
  void sleep_ms(int milliseconds) override {
    if (std::this_thread::get_id() == game_) {
      ++sleeps_;
      if (at_sleep_) at_sleep_();
    }
    system_clock().sleep_ms(milliseconds);
  }
  int sleeps() const { return sleeps_.load(); }

 private:
  const std::thread::id game_ = std::this_thread::get_id();
  const std::function<void()> at_sleep_;
  std::atomic<int> sleeps_{0};
};

TEST_F(RuntimeTest, ErrorAnsweredYesGoesOnWithWhatTheHandlerSaw) {
  std::vector<RuntimeError> seen;
  set_error_handler([&](const RuntimeError& error) {
    seen.push_back(error);
    return true;
  });
  raise_runtime_error(kErrorInvalidHandle, 41);
  raise_runtime_error(kErrorIllegalFunctionCall, 7);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].number, 258u);
  EXPECT_EQ(seen[0].message, "Invalid handle");
  EXPECT_EQ(seen[0].line, 41u);
  EXPECT_EQ(seen[1].number, 5u);
  EXPECT_EQ(seen[1].message, "Illegal function call");
  EXPECT_FALSE(close_requested());
}

// The ways a game ends with status 0 and nothing said; the game runs on the thread that calls
// `game`, which never returns.
TEST_F(RuntimeTest, EachWayToEndTheGameExitsWithStatusZeroAndSaysNothing) {
  const struct {
    const char* how;
    void (*game)();
  } cases[] = {
      {"an error answered No",
       [] {
         start_housekeeping();
         set_error_handler([](const RuntimeError&) { return false; });
         raise_runtime_error(kErrorInvalidHandle, 1);
       }},
      {"end_program",
       [] {
         start_housekeeping();
         end_program();
       }},
      {"a close request from another thread stops the game before its next step",
       [] {
         start_housekeeping();
         std::thread([] { request_close(); }).detach();
         for (;;) obey_stop_and_pause();  // a game that never ends by itself
       }},
      {"a close request ends a pause",
       [] {
         // The close is asked for at the game thread's first sleep, which only the pause makes.
         static GameSleepCounter clock([] { request_close(); });
         start_housekeeping();
         request_pause();
         obey_stop_and_pause();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    EXPECT_EXIT(
        {
          c.game();
          std::_Exit(3);  // never reached: the game thread stays parked
        },
        ::testing::ExitedWithCode(0), "^$");
  }
}

// A game thread that never reaches its next step keeps the process alive for the wait's limit
// only: the close ends it at the first step past kStopWaitLimitMs, and never before.
TEST_F(RuntimeTest, ACloseStepEndsTheProcessOnceTheWaitForTheGameIsOver) {
  constexpr int kCycleMs = 16;
  const int last_step = kStopWaitLimitMs / kCycleMs + (kStopWaitLimitMs % kCycleMs != 0) + 1;
  EXPECT_EXIT(
      {
        static int steps = 0;
        set_exit_handler(
            [](int status) { std::fprintf(stderr, "steps=%d status=%d\n", steps, status); });
        request_close();
        for (;;) {
          ++steps;
          step_close_request(kCycleMs);
        }
      },
      ::testing::ExitedWithCode(0), "^steps=" + std::to_string(last_step) + " status=0\n$");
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

// This thread is the game: it stays in obey_stop_and_pause until the key comes. The key is sent
// only once the game has slept twice there, held by the pause.
TEST_F(RuntimeTest, PauseHoldsTheGameUntilAKeyThatIsConsumed) {
  drain_key_ring();
  GameSleepCounter clock;
  request_pause();
  std::atomic<bool> served{false};
  bool held = false;
  std::thread player([&] {
    while (clock.sleeps() < 2 && !served) std::this_thread::yield();
    held = !served;
    deliver_key('w', 17);
  });
  obey_stop_and_pause();
  served = true;
  player.join();
  EXPECT_TRUE(held) << "obey_stop_and_pause returned while paused";
  EXPECT_FALSE(paused());
  EXPECT_TRUE(key_ring().empty()) << "the key that ends a pause is consumed";
  deliver_key('w', 17);
  KeyPress press;
  ASSERT_TRUE(key_ring().pop(press)) << "after the pause, keys are queued again";
  EXPECT_EQ(press.character, 'w');
}

}  // namespace
