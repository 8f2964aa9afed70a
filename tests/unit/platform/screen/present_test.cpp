// Picture buffers, present_frame and automatic presentation.
#include "platform/screen/present.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/program/housekeeping.h"
#include "platform/run_control/run_requests.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"
#include "platform/timing/frame_pace.h"
#include "support/call_line.h"
#include "support/fake_clock.h"
#include "support/housekeeping_in_step.h"

namespace {

class PresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_runtime_for_tests();
    reset_screen_for_tests();
    reset_presentation_for_tests();
    open_screen(499, 415, 32, kCallLine);
  }
  void TearDown() override {
    reset_presentation_for_tests();
    reset_screen_for_tests();
  }

  // Fills the screen with one value, as a stand-in for a frame's drawing.
  static void paint_screen(Pixel value) {
    std::lock_guard lock(screen_mutex());
    for (Pixel& pixel : screen_image().pixels) pixel = value;
  }

  // Switches automatic presentation off the way the first present_frame does, with the
  // housekeeping cycles played in step with the fake clock.
  void finish_first_present(FakeClock& clock) {
    clock.on_sleep(HousekeepingInStep{});
    present_frame();
    clock.on_sleep(nullptr);
  }
};

TEST_F(PresentTest, NewestReadyPictureIsShownAndOvertakenOnesNever) {
  for (Pixel value : {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000005u}) {
    paint_screen(value);
    publish_screen();
  }
  const Picture* shown = take_newest_picture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, 499);
  EXPECT_EQ(shown->height, 415);
  EXPECT_EQ(shown->sequence, 5u);
  EXPECT_EQ(shown->pixels.front(), 0xFF000005u);
  EXPECT_EQ(take_newest_picture(), shown) << "with nothing newer the shown picture stays";
}

TEST_F(PresentTest, WithoutCopiesPicturesAreCountedButNoBufferIsFilled) {
  paint_screen(0xFF000001u);
  publish_screen();
  publish_without_copies();
  paint_screen(0xFF000002u);
  publish_screen();
  publish_screen();
  EXPECT_EQ(pictures_handed_over(), 3u);
  const Picture* shown = take_newest_picture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->sequence, 1u) << "only the picture published with copies is in a buffer";
  EXPECT_EQ(shown->pixels.front(), 0xFF000001u);
}

// What a page that paints the screen itself may paint at the end: the screen, while it has not
// changed since the last picture was handed over.
TEST_F(PresentTest, WithoutCopiesTheScreenHoldsThePictureHandedOverUntilItChanges) {
  publish_without_copies();
  EXPECT_FALSE(screen_holds_picture_handed_over()) << "nothing handed over yet";
  paint_screen(0xFF000001u);
  publish_screen();
  EXPECT_TRUE(screen_holds_picture_handed_over());
  paint_screen(0xFF000002u);
  EXPECT_FALSE(screen_holds_picture_handed_over());
  publish_screen();
  EXPECT_TRUE(screen_holds_picture_handed_over());
}

TEST_F(PresentTest, ShownPictureIsNeverOverwrittenWhileShown) {
  paint_screen(0xFF0000AAu);
  publish_screen();
  const Picture* shown = take_newest_picture();
  for (Pixel value = 0xFF000000u; value < 0xFF000010u; ++value) {
    paint_screen(value);
    publish_screen();
  }
  EXPECT_EQ(shown->pixels.front(), 0xFF0000AAu);
  EXPECT_EQ(shown->pixels.back(), 0xFF0000AAu);
  const Picture* next = take_newest_picture();
  EXPECT_NE(next, shown);
  EXPECT_EQ(next->pixels.front(), 0xFF00000Fu);
}

TEST_F(PresentTest, NothingToShowBeforeTheFirstPicture) {
  EXPECT_EQ(take_newest_picture(), nullptr);
}

TEST_F(PresentTest, FirstPresentWaitsForOneLastAutomaticPresentationOfTheScreenAtTheCall) {
  ScopedFakeClock clock;
  paint_screen(0xFF123456u);
  ASSERT_TRUE(automatic_presentation_on());
  finish_first_present(*clock);
  EXPECT_FALSE(automatic_presentation_on());
  EXPECT_LE(clock->slept_ms(), 36) << "at most two housekeeping cycles";
  const Picture* shown = take_newest_picture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->pixels[1234], 0xFF123456u);
}

TEST_F(PresentTest, LaterPresentsCopyAtOnceWithoutWaiting) {
  ScopedFakeClock clock;
  finish_first_present(*clock);
  const std::int64_t slept = clock->slept_ms();
  paint_screen(0xFF00FF00u);
  present_frame();
  paint_screen(0xFF0000FFu);
  present_frame();
  EXPECT_EQ(clock->slept_ms(), slept) << "no repaint has happened, and none is waited for";
  EXPECT_EQ(take_newest_picture()->pixels[0], 0xFF0000FFu);
}

// The slot's wait is the frame pace's sleep: what had been handed over while it slept.
TEST_F(PresentTest, WithLowLatencyTheScreenIsHandedOverBeforeTheFrameSlotAndOtherwiseAfter) {
  for (const bool low_latency : {false, true}) {
    SCOPED_TRACE(low_latency ? "low latency" : "steady");
    reset_presentation_for_tests();
    reset_frame_pace_for_tests();
    if (low_latency) present_with_low_latency();
    ScopedFakeClock clock;
    finish_first_present(*clock);
    set_frame_pace(10);
    present_frame();
    const std::uint64_t before = pictures_handed_over();
    std::vector<std::uint64_t> during_sleeps;
    clock->on_sleep([&](std::int64_t) { during_sleeps.push_back(pictures_handed_over()); });
    paint_screen(0xFF00FF00u);
    present_frame();
    clock->on_sleep(nullptr);
    ASSERT_FALSE(during_sleeps.empty()) << "the frame did not wait for its slot";
    for (const std::uint64_t handed_over : during_sleeps) {
      EXPECT_EQ(handed_over, before + (low_latency ? 1 : 0));
    }
    EXPECT_EQ(pictures_handed_over(), before + 1);
    EXPECT_EQ(take_newest_picture()->pixels[0], 0xFF00FF00u) << "the same picture either way";
  }
  reset_frame_pace_for_tests();
}

TEST_F(PresentTest, HousekeepingPresentsEverySecondCycleOnlyWhileAutomaticPresentationIsOn) {
  paint_screen(0xFF111111u);
  housekeeping_cycle(1);
  EXPECT_EQ(take_newest_picture(), nullptr);
  housekeeping_cycle(2);
  ASSERT_NE(take_newest_picture(), nullptr);
  EXPECT_EQ(take_newest_picture()->sequence, 1u);

  ScopedFakeClock clock;
  finish_first_present(*clock);
  const std::uint64_t presented = take_newest_picture()->sequence;
  for (std::uint64_t cycle = 100; cycle < 110; ++cycle) housekeeping_cycle(cycle);
  EXPECT_EQ(take_newest_picture()->sequence, presented) << "off: the game presents by itself";

  switch_automatic_presentation_on();
  housekeeping_cycle(110);
  EXPECT_GT(take_newest_picture()->sequence, presented);
}

TEST_F(PresentTest, WaitForPictureReturnsAtOnceForOneHandedOverAndTheCountWithoutOne) {
  EXPECT_EQ(wait_for_picture_after(0, 1), 0u) << "nothing handed over";
  publish_screen();
  publish_screen();
  EXPECT_EQ(wait_for_picture_after(0, 60'000), 2u);
  EXPECT_EQ(wait_for_picture_after(1, 60'000), 2u);
  EXPECT_EQ(wait_for_picture_after(2, 1), 2u) << "nothing newer";
}

// A display waiting for the next picture wakes at its hand-over, with or without copies, long
// before its bound. The limits only keep a lost wake-up from hanging the test.
TEST_F(PresentTest, AHandOverWakesADisplayWaitingForIt) {
  for (const bool copies : {true, false}) {
    SCOPED_TRACE(copies ? "with copies" : "without copies");
    reset_presentation_for_tests();
    if (!copies) publish_without_copies();
    std::atomic<bool> woken{false};
    std::uint64_t seen = 0;
    std::thread display([&] {
      seen = wait_for_picture_after(0, 60'000);
      woken = true;
    });
    // Most likely waiting by then; a display that comes late finds the picture there.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    publish_screen();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!woken && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(woken.load()) << "the hand-over did not wake the waiting display";
    display.join();
    EXPECT_GE(seen, 1u);
  }
}

// The real threads: the game draws and presents, the housekeeping thread presents on its own
// while automatic presentation is on, and the display thread takes pictures. Every picture must be
// a whole screen from between two drawing operations (the game paints in one operation).
TEST_F(PresentTest, ThreadsHandPicturesOverWithoutTearing) {
  std::atomic<bool> done{false};
  std::thread housekeeping([&] {
    for (std::uint64_t cycle = 0; !done; ++cycle) {
      housekeeping_cycle(cycle);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::atomic<int> torn{0};
  std::atomic<int> seen{0};
  std::thread display([&] {
    while (!done) {
      if (const Picture* picture = take_newest_picture()) {
        ++seen;
        for (Pixel pixel : picture->pixels) {
          if (pixel != picture->pixels.front()) {
            ++torn;
            break;
          }
        }
      }
      std::this_thread::yield();
    }
  });
  for (Pixel value = 0xFF000000u; value < 0xFF000100u; ++value) {
    paint_screen(value);
    present_frame();
    if (value == 0xFF000080u) {
      switch_automatic_presentation_on();
      paint_screen(0xFF0000FFu);
      switch_automatic_presentation_off();
    }
  }
  // The last picture handed over stays ready until the display takes it: on a busy machine that
  // may be only now. The limit only keeps a broken hand-over from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (seen.load() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  done = true;
  housekeeping.join();
  display.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(seen.load(), 0);
}

}  // namespace
