// watch_end.h: the end of a watched recording in the window.
#pragma once

// Game thread, where the recording ends: leaves the game's last screen as it is, with a line
// under it saying that the recording has ended, and waits for the player's Enter, which ends the
// program. Pause and closing the window work as ever meanwhile. Never returns.
[[noreturn]] void show_end_of_recording();

inline constexpr const char* kRecordingEndedLine = "The recording has ended. Press Enter to close.";
