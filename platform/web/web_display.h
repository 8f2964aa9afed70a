// web_display.h: the canvas shows the screen, painted at an animation frame of the page while the
// game sleeps with a whole picture on it; the picture's place in full screen follows the desktop
// window's Alt+Enter cycle.
#pragma once

void start_repaint();
// The game goes to sleep with a whole picture on the screen: the next animation frame paints it,
// if the screen may have changed since the last painting.
void ask_for_repaint();
// At the end: paints the last picture handed over at once, while the screen still holds it, and
// then no more.
void stop_repaint();
