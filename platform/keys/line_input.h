// line_input.h: how long read_line (layer.h) waits on its clock as it types, for a host that holds
// a prompt's keys already and shows them typed in less time.
#pragma once

#include <cstdint>
#include <string_view>

// How long a prompt waits between two looks for a key: what any wait for a typed key uses.
inline constexpr int kKeyTestPauseMs = 10;

// The time the prompt waits on prompt_clock() while it is handed `keys` one at each key test, up
// to an Enter: a key test's pause for each key, and a bell's pause for each bell.
std::int64_t typing_pauses_ms(std::string_view keys);

// Any thread: whether read_line waits for a line now (the arcade controls leave its keys typed).
bool line_input_waits();
