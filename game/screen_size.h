// screen_size.h: the size of the game's screen, in pixels. Every coordinate of the game is a
// screen pixel, and the alien's edges of entry and exit are measured from this size.
#pragma once

// The window the game was made for; its text grid holds 62 columns and 25 rows of 8 × 16 cells.
inline constexpr int kScreenWidth = 499;
inline constexpr int kScreenHeight = 415;
