// character_codes.h: the control characters the keys type and the platform acts on, as poll_key
// hands them over.
#pragma once

inline constexpr char kBell = 7;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr char kDelete = 127;
