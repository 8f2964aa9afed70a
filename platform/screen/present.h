// present.h: the three picture buffers and automatic presentation.
#pragma once

#include <cstdint>

#include "platform/screen/screen.h"

// A copy of the screen, numbered in the order the copies were made.
struct Picture : Image {
  std::uint64_t sequence = 0;
};

// Copies the screen into a picture buffer (a free one, else the oldest ready one) and marks it
// ready with the next sequence number. Any thread that may read the screen.
void publish_screen();

// For a host whose display paints from the screen itself, at moments when the screen holds a
// whole picture (the page, where nothing runs while the game does): publish_screen then only
// counts the picture handed over, without copying it, so that no game frame pays for a copy that
// no repaint would show. Set before the game starts.
void publish_without_copies();

// For such a host: whether the screen has not changed since a picture was last handed over
// without a copy, so that it still holds that picture (false before the first). Any thread.
bool screen_holds_picture_handed_over();

// How many pictures have been handed over so far (the newest one's sequence number). Any thread.
std::uint64_t pictures_handed_over();

// For a display that shows each picture as soon as it is handed over (ailen --low-latency):
// present_frame then hands the screen over as it comes, holding the whole picture the frame
// before drew, and waits for the frame's slot afterwards, a frame sooner than otherwise. The
// frames and their pictures stay the same. Set before the game starts.
void present_with_low_latency();
bool low_latency_presentation();  // any thread

// Waits until more than `sequence` pictures have been handed over, or `longest_ms` has passed
// without one, and returns how many have: a display that shows each picture at once waits here
// between its own events. Any thread but the ones that hand pictures over.
std::uint64_t wait_for_picture_after(std::uint64_t sequence, int longest_ms);

// The newest picture handed over, ready or shown; false before the first. Any thread.
bool copy_newest_picture(Image& destination);

// Display thread: the newest ready picture, now marked shown (older ones return to free), or the
// picture shown last when nothing newer is ready, or nullptr before the first. The pointer stays
// valid until the next call.
const Picture* take_newest_picture();

// Automatic presentation. The game thread switches it on (read_line) and asks for it off
// (present_frame's first call, the end of read_line); the housekeeping thread carries out the
// switch-off with one last presentation.
bool automatic_presentation_on();
void switch_automatic_presentation_on();
// Requests the switch-off and waits, testing every 1 ms, until the housekeeping thread has
// presented once more and switched it off.
void switch_automatic_presentation_off();

// Housekeeping's part in presentation, every second cycle: presents while automatic presentation
// is on, and carries out a requested switch-off with one last presentation.
void present_automatically();
