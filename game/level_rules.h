// level_rules.h: what a level asks and gives: the hits that win it, the health the ship starts it
// with, and how many levels there are. The page's how-to-play text takes them from here too.
#pragma once

inline constexpr float kHitsToWin = 30;
inline constexpr float kStartingHealth = 50;
inline constexpr int kLevelCount = 5;
