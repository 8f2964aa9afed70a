// keyboard.h: the timer that repeats the held keys (the page's keyboard with the arcade controls,
// and the page's own controls), which the page's display starts and ends.
#pragma once

// With the page's timers (run_display): the held keys' repeats from then on.
void start_repeating_held_keys();
// At the end of the program: nothing held repeats any more.
void stop_repeating_held_keys();
