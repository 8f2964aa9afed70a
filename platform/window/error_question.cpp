// error_question.cpp: the question between the game thread and the display thread, under one
// mutex.
#include "platform/window/error_question.h"

#include <mutex>
#include <utility>

#include "platform/run_control/clock.h"
#include "platform/run_control/run_requests.h"

namespace {

std::mutex question_mutex;
std::optional<RuntimeError> open_question;  // asked and not yet taken by the display thread
std::optional<bool> given_answer;

}  // namespace

bool ask_error_question(const RuntimeError& error) {
  {
    std::lock_guard lock(question_mutex);
    open_question = error;
    given_answer.reset();
  }
  for (;;) {
    {
      std::lock_guard lock(question_mutex);
      if (given_answer) return *given_answer;
    }
    if (close_requested()) return false;
    active_clock().sleep_ms(10);
  }
}

std::optional<RuntimeError> take_error_question() {
  std::lock_guard lock(question_mutex);
  std::optional<RuntimeError> question = std::move(open_question);
  open_question.reset();
  return question;
}

void answer_error_question(bool yes) {
  std::lock_guard lock(question_mutex);
  given_answer = yes;
}
