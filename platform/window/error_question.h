// error_question.h: a run-time error's question ("Continue?") handed from the game thread to the
// display thread, which owns the dialog's window, and its answer handed back.
#pragma once

#include <optional>

#include "platform/run_control/runtime_errors.h"

// Game thread: asks, then waits in 10 ms pauses for the answer; a close request answers No.
bool ask_error_question(const RuntimeError& error);
// Display thread: a question not yet taken, now taken; then its answer.
std::optional<RuntimeError> take_error_question();
void answer_error_question(bool yes);
