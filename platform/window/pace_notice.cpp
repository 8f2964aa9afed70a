/*
 * Paints a notice once, when it is shown, and afterwards only compares times to tell whether it is
 * still due. Placing it is a separate calculation that uses no notice state.
 */
#include "platform/window/pace_notice.h"

#include <algorithm>

#include "platform/text/font.h"
#include "platform/window/canvas.h"

namespace {

constexpr int kPadding = 4;  // between the frame and the text
constexpr int kMargin = 8;   // between the picture's edges and the notice, in screen pixels
constexpr Pixel kBox = 0xFF202020;
constexpr Pixel kFrame = 0xFFFFFF00;
constexpr Pixel kInk = 0xFFFFFF00;

}  // namespace

void PaceNotice::show(std::string_view text, std::int64_t now_ms) {
  const int width = static_cast<int>(text.size()) * kCellWidth + 2 * kPadding;
  const int height = kCellHeight + 2 * kPadding;
  Canvas canvas(width, height, kBox);
  canvas.frame({0, 0, width, height}, kFrame, kFrame);
  canvas.text(kPadding, kPadding, text, kInk);
  picture_ = Image{width, height, canvas.take()};
  shown_at_ms_ = now_ms;
  ++number_;
}

bool PaceNotice::visible_at(std::int64_t now_ms) const {
  // The count guards the time before the first notice, when the start time of 0 means nothing. A
  // notice shown at 1000 is visible up to 2999 and gone at 3000.
  return number_ > 0 && now_ms - shown_at_ms_ < kPaceNoticeMs;
}

PlacedRect place_pace_notice(PlacedRect picture, int screen_width, int screen_height,
                             int notice_width, int notice_height) {
  int scale = 1;
  if (screen_width > 0 && screen_height > 0) {
    // A 1500 x 900 picture of a 640 x 480 screen gives min(2, 1) = 1; a shrunken picture would
    // give 0, hence the lower limit.
    scale = std::max(1, std::min(picture.width / screen_width, picture.height / screen_height));
  }
  const int width = notice_width * scale;
  const int height = notice_height * scale;
  // A notice too wide for the picture starts at its left edge rather than outside it.
  const int x = std::max(picture.x, picture.x + picture.width - width - kMargin * scale);
  return {x, picture.y + kMargin * scale, width, height};
}
