// layer.h: the operations of the screen-and-input platform that the game calls, and nothing else.
//
// All of them run on the game thread. Between its calls the game thread serves a pending pause,
// close request or error inside these calls, so the game itself never tests anything.
//
// How a call fails, one rule for all of them:
// - A call whose arguments it cannot carry out raises a run-time error and has no other effect:
//   258 "Invalid handle" for a handle that names no image, 5 "Illegal function call" for any
//   other argument out of range (a screen size or depth, a text cursor position or shape). The
//   host shows it in the error dialog; its `error_line` argument is the number shown after
//   "Line: ", a constant the caller keeps for that call so that editing code never changes it.
// - load_image alone answers with a result: -1 for a picture it could not load, which the game
//   keeps and draw_image then reports.
// - Drawing or printing where nothing can be seen (off the screen, or before open_screen while
//   there is no screen) paints nothing and is no error, as the game's own edge-of-screen
//   drawing needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Names a loaded image: -2 or below. -1 is "no image" (a failed load); 0 and -1 never name one.
using ImageHandle = std::int32_t;

// 0xAARRGGBB; in memory the bytes run blue, green, red, alpha.
using Pixel = std::uint32_t;

// Screen and images.
void open_screen(int width, int height, int bits_per_pixel, unsigned error_line);
ImageHandle load_image(std::string_view file_name);
void draw_image(float x, float y, ImageHandle image, unsigned error_line);
void clear_screen();
void present_frame();

// Text on the 8 x 16 cell grid.
void set_text_cursor(int row, int column, int cursor_shown, int first_scan_line, int last_scan_line,
                     unsigned error_line);
void print_text(std::string_view text, int line_end);
std::string format_number(float value);

// Keyboard.
std::string poll_key();
void read_line(std::string& field);

// Clock and random numbers.
float clock_seconds();
void seed_random(double seed);
float random_unit();

// Ends the program with status 0; never returns.
[[noreturn]] void end_program();
