// layer.h: the operations of the screen-and-input layer that the game calls, and nothing else.
//
// All of them run on the game thread. Operations that can fail (draw_image, set_text_cursor)
// raise a run-time error instead of returning a result; the `step` argument, filled in by the
// compiler with the line of the call, is the number the error dialog shows after "Line: ".
// Between its steps the game thread serves a pending pause, close request or error inside these
// calls, so the game itself never tests anything.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Names a loaded image: -2 or below. -1 is "no image" (a failed load); 0 and -1 never name one.
using ImageHandle = std::int32_t;

// 0xAARRGGBB; in memory the bytes run blue, green, red, alpha.
using Pixel = std::uint32_t;

// Screen and images.
void open_screen(int width, int height, int bits_per_pixel);
ImageHandle load_image(std::string_view file_name);
void draw_image(float x, float y, ImageHandle image, unsigned step = __builtin_LINE());
void clear_screen();
void present_frame();

// Text on the 8 x 16 cell grid.
void set_text_cursor(int row, int column, int cursor_shown, int first_scan_line, int last_scan_line,
                     unsigned step = __builtin_LINE());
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
