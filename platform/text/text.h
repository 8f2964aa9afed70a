// text.h: the text grid's state, as the rest of the platform sees it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/layer.h"

struct TextCursor {
  int row = 1;
  int column = 1;
};

// open_screen: cursor to row 1, column 1, white on black, cursor shape reset.
void reset_text_state();
// clear_screen: cursor to row 1, column 1.
void home_text_cursor();

TextCursor text_cursor();
void move_text_cursor(TextCursor cursor);
Pixel text_colour();

// Puts `screen_at_start` (a copy of the screen when `start` was the text cursor) back and prints
// `line` from `start`, giving the picture and cursor that print_text would, called once for each
// character. Only the characters still on the screen after the line's scrolling are drawn, so
// the cost is bounded by the grid, however long the line.
void print_line_again(const std::vector<Pixel>& screen_at_start, TextCursor start,
                      std::string_view line);
