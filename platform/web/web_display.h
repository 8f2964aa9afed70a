// web_display.h: the canvas shows the newest ready picture at every animation frame of the page,
// and the picture's place in full screen follows the desktop window's Alt+Enter cycle.
#pragma once

void start_repaint();
void stop_repaint();
