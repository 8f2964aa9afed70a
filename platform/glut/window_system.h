// window_system.h: what the window needs of its system beyond FreeGLUT, one implementation per
// system: platform/glut/linux/ (X11) and platform/glut/windows/.
#pragma once

#include <cstdint>
#include <string>

// First thing in main, before any other thread starts (from prepare_backend).
void prepare_system_windows();

// Once the game's window is made and current: starts seeing the Pause key and Ctrl+Break, which
// reach no FreeGLUT callback.
void watch_pause_keys();
// Display thread, from its timer: serves what arrived since. Pause pauses the game, Ctrl+Break
// asks the program to end; with key places watched, each key's place is reported.
void serve_pause_keys();

// A key going down or up at its place on the keyboard, whatever the layout: the place's PC set-1
// scan code.
using KeyPlaceReport = void (*)(std::uint8_t scan_code, bool down);
// The window lost the keyboard, so the keys down there will report no release.
using KeyboardLostReport = void (*)();
// After watch_pause_keys: reports each key's place from then on, on the display thread (X11: as
// serve_pause_keys serves what arrived; Windows: as the window gets it).
void watch_key_places(KeyPlaceReport report, KeyboardLostReport lost);

// Once the game's window is made and current: the size of the screen it opens on, less what the
// system keeps for itself where it says so, in the window's own pixels.
struct ScreenArea {
  int width = 0;
  int height = 0;
};
ScreenArea screen_area();

// Once the game's window is made and current: tells the desktop what the window is, so that a
// task bar shows it with the game's icon and ties it to the program's launcher (on X11 by the
// program's name, on Windows by the program's file).
void introduce_window(const std::string& program);

// True when FreeGLUT's full-screen requests are carried out by the system; otherwise the window
// is moved and sized over the whole screen by hand.
bool system_does_full_screen();

// Ends the process for a failure of the window system, with status 1 after one line saying why
// (display.cpp).
[[noreturn]] void end_with_message(const char* format, ...);
