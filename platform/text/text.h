// text.h: the text grid's state, as the rest of the platform sees it.
#pragma once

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
