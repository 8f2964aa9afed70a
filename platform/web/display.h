// display.h: the canvas shows the screen, painted at an animation frame of the page while the
// game sleeps with a whole picture on it; the picture's place in full screen follows the desktop
// window's Alt+Enter cycle.
#pragma once

// The game goes to sleep. With a whole picture on the screen (between frames, or wherever
// automatic presentation would copy the screen as it is) the next animation frame paints it, if
// the screen may have changed since the last painting; without one (a pause, or the error
// dialog's wait in the middle of a frame) nothing is painted until the game wakes.
void game_sleeps(bool whole_picture);
void game_wakes();
// At the end: paints the last picture handed over at once, while the screen still holds it, and
// then no more.
void stop_repaint();
