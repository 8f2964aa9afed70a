// housekeeping.h: the housekeeping thread's work in a page, done by a timer of the page while the
// game sleeps (housekeeping.cpp runs housekeeping_cycle and opens the error dialog; run_display
// starts it), and the end, which the page may also ask for (web_close) to start another game.
#pragma once

// The exit handler: stops the page's timers and the game for good, and tells the page.
void end_in_page(int status);
