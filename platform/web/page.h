// page.h: the calls from the game's side into its page (index.html's script).
//
// The page hands its callbacks to the module as `page`; these are the only places that use them.
#pragma once

#include <string>

#include "platform/backend.h"

// Paints pixels (0xAARRGGBB, rows top to bottom) into the game's canvas; alpha is not shown,
// and a picture the same as the one painted last is not painted again.
void page_show_picture(const Pixel* pixels, int width, int height);
// Shows the run-time error dialog: its title, and its face as pixels.
void page_show_dialog(const std::string& title, const Pixel* pixels, int width, int height);
void page_hide_dialog();
// The program has ended with `status`; the page says so and offers to play again.
void page_program_ended(int status);
