// The pace notice: how long it shows, what it looks like and where it goes over the picture.
#include "platform/window/pace_notice.h"

#include <gtest/gtest.h>

#include "platform/text/font.h"

namespace {

TEST(PaceNotice, ShowsForTwoSecondsFromTheLastChange) {
  PaceNotice notice;
  EXPECT_FALSE(notice.visible_at(0)) << "nothing before the first change";
  notice.show("200 frames/s", 10'000);
  EXPECT_TRUE(notice.visible_at(10'000));
  EXPECT_TRUE(notice.visible_at(11'999));
  EXPECT_FALSE(notice.visible_at(12'000));
  notice.show("300 frames/s", 11'500);
  EXPECT_TRUE(notice.visible_at(13'000)) << "a second change starts the two seconds again";
  EXPECT_FALSE(notice.visible_at(13'500));
  EXPECT_EQ(notice.number(), 2u);
}

TEST(PaceNotice, PictureIsTheTextInTheGamesFontInAFramedBox) {
  PaceNotice notice;
  notice.show("unpaced", 0);
  const Image& picture = notice.picture();
  ASSERT_EQ(picture.width, 7 * kCellWidth + 8);
  ASSERT_EQ(picture.height, kCellHeight + 8);
  ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width * picture.height));
  const auto at = [&](int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
  };
  const Pixel frame = at(0, 0);
  const Pixel box = at(1, 1);
  EXPECT_NE(frame, box);
  EXPECT_EQ(at(picture.width - 1, picture.height - 1), frame);
  // Every cell of the text: glyph pixels in the ink, the rest the box's colour.
  const Pixel ink = frame;
  for (int i = 0; i < 7; ++i) {
    const unsigned char character = static_cast<unsigned char>("unpaced"[i]);
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        const bool lit = (kFont8x16[character][y] & (0x80 >> x)) != 0;
        ASSERT_EQ(at(4 + i * kCellWidth + x, 4 + y), lit ? ink : box) << i << " " << x << "," << y;
      }
    }
  }
}

TEST(PaceNotice, GoesNearThePicturesTopRightAtAWholeNumberScale) {
  const struct {
    const char* what;
    PlacedRect picture;
    PlacedRect notice;
  } cases[] = {
      {"the window, one to one", {0, 0, 499, 415}, {499 - 100 - 8, 8, 100, 24}},
      {"centred in full screen", {390, 304, 499, 415}, {390 + 499 - 100 - 8, 304 + 8, 100, 24}},
      {"twice as large", {141, 97, 998, 830}, {141 + 998 - 200 - 16, 97 + 16, 200, 48}},
      {"fit at 1.5: one to one", {0, 0, 748, 622}, {748 - 100 - 8, 8, 100, 24}},
      {"stretched 2.5 by 2", {0, 0, 1248, 830}, {1248 - 200 - 16, 16, 200, 48}},
      {"fit in a small window", {0, 0, 240, 200}, {132, 8, 100, 24}},
      {"narrower than the notice", {10, 0, 90, 415}, {10, 8, 100, 24}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(place_pace_notice(c.picture, 499, 415, 100, 24), c.notice) << c.what;
  }
  EXPECT_EQ(place_pace_notice({0, 0, 640, 400}, 0, 0, 100, 24), (PlacedRect{532, 8, 100, 24}))
      << "before the first picture";
}

}  // namespace
