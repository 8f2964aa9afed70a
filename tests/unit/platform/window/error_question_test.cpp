// The run-time error's question between the game thread and the display thread.
#include "platform/window/error_question.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/run_control/run_requests.h"
#include "platform/testing.h"

namespace {

const RuntimeError kMissingImage{258, "Invalid handle", 41};

TEST(ErrorQuestionTest, TheGameThreadWaitsForTheDisplayThreadsAnswer) {
  for (bool yes : {true, false}) {
    std::optional<bool> answer;
    std::thread game([&] { answer = ask_error_question(kMissingImage); });
    std::optional<RuntimeError> question;
    while (!(question = take_error_question())) std::this_thread::yield();
    EXPECT_EQ(question->line, 41u);
    EXPECT_FALSE(take_error_question()) << "a question is taken once";
    answer_error_question(yes);
    game.join();
    EXPECT_EQ(answer, yes);
  }
}

// Closing the window while the dialog waits must not leave the game thread waiting for ever.
TEST(ErrorQuestionTest, ACloseRequestAnswersNo) {
  reset_runtime_for_tests();
  std::optional<bool> answer;
  std::thread game([&] { answer = ask_error_question(kMissingImage); });
  while (!take_error_question()) std::this_thread::yield();
  request_close();
  game.join();
  EXPECT_EQ(answer, false);
  reset_runtime_for_tests();
}

}  // namespace
