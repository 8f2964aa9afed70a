// web_housekeeping.h: the housekeeping thread's work in a page, done by a 16 ms timer of the page
// while the game sleeps: automatic presentation, the error dialog's opening, and the end, which
// the page may also ask for (web_close) to start another game.
#pragma once

void start_housekeeping();

// The exit handler: stops the page's timers and the game for good, and tells the page.
void end_in_page(int status);
