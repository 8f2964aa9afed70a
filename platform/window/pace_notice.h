// pace_notice.h: the short notice of a new pace ("200 frames/s", "unpaced") that the window shows
// over its picture for about 2 s after a pace key. It never enters the game's screen, so pictures
// and traces stay as they are. The display thread owns it; it is drawn one notice pixel to a
// whole number of window pixels, so it stays crisp however the picture is scaled.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen/screen.h"
#include "platform/window/picture_placement.h"

inline constexpr std::int64_t kPaceNoticeMs = 2000;

class PaceNotice {
 public:
  // Shows `text` from `now_ms` on, in place of any notice shown.
  void show(std::string_view text, std::int64_t now_ms);
  bool visible_at(std::int64_t now_ms) const;
  // The notice's picture: the text in the game's font on a dark framed box.
  const Image& picture() const { return picture_; }
  // Counts the notices shown, so that the window knows when to take up a new picture.
  std::uint64_t number() const { return number_; }

 private:
  Image picture_;
  std::int64_t shown_at_ms_ = 0;
  std::uint64_t number_ = 0;
};

// Where a notice of `notice_width` x `notice_height` goes over a screen of `screen_width` x
// `screen_height` shown at `picture` in the window: near the picture's top right corner, at the
// picture's scale rounded down to a whole number (at least 1).
PlacedRect place_pace_notice(PlacedRect picture, int screen_width, int screen_height,
                             int notice_width, int notice_height);
