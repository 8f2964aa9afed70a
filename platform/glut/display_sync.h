// display_sync.h: what the system says of the display's refresh, for a window that shows each
// picture as soon as it comes; one implementation per system: platform/glut/linux/ (GLX and
// RandR) and platform/glut/windows/ (WGL and the display settings).
#pragma once

// Display thread, with the game's window current: asks for each swap of its buffers to wait for
// the display's next refresh; true when the system will do so.
bool swap_at_each_refresh();

// Display thread, with the game's window current: the time between two refreshes of its
// display in microseconds, or 0 when the system does not say.
int refresh_interval_us();
