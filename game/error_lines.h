// error_lines.h: the number the error dialog shows after "Line: " for each call of the game that
// can fail. Each is fixed for its call, so moving or reformatting code never changes what a
// player sees or reports; they are the numbers the game has always shown.
#pragma once

namespace error_line {

constexpr unsigned kOpenScreen = 7;
constexpr unsigned kHeadsUpCursor = 13;
constexpr unsigned kDrawShip = 24;
constexpr unsigned kDrawFiringShip = 26;
constexpr unsigned kDrawBeam = 49;
constexpr unsigned kDrawAlien = 81;
constexpr unsigned kDrawExplosion = 82;

}  // namespace error_line
