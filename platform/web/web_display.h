// web_display.h: at every animation frame of the page the canvas shows the screen, when the game
// sleeps with a new whole picture on it; the picture's place in full screen follows the desktop
// window's Alt+Enter cycle.
#pragma once

void start_repaint();
void stop_repaint();
