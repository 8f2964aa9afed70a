// The arcade controls: held keys by their place, repeated at their own rate, into a ring.
#include "platform/keys/held_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr HeldControls kControls{'w', 'x', 'a', 'd', 's'};
// US places (set-1 scan codes) of W, X, A, D, S, and of Q and Z, which are no controls.
constexpr std::uint8_t kPlaceW = 0x11, kPlaceX = 0x2d, kPlaceA = 0x1e, kPlaceD = 0x20,
                       kPlaceS = 0x1f, kPlaceQ = 0x10, kPlaceZ = 0x2c;

// A ring, the rule over it, and the time, which only the test moves.
class HeldKeysTest : public ::testing::Test {
 protected:
  // Moves the time on in the steps a display timer takes, the rule looking at each.
  void run_for(int milliseconds, int step_ms = 8, bool typing = false, bool paused = false) {
    for (int waited = 0; waited < milliseconds; waited += step_ms) {
      now_ms_ += step_ms;
      held_.repeat_due(now_ms_, typing, paused);
    }
  }
  // The same, the reader taking each press as it comes, as the game's polls do; what it took.
  std::string play_for(int milliseconds) {
    std::string keys;
    for (int waited = 0; waited < milliseconds; waited += 8) {
      run_for(8);
      keys += taken();
    }
    return keys;
  }
  bool down(std::uint8_t place, bool typing = false) {
    return held_.went_down(HeldKey::place(place), now_ms_, typing);
  }
  void up(std::uint8_t place) { held_.went_up(HeldKey::place(place)); }
  // Every character waiting, oldest first; the ring empty afterwards.
  std::string taken() {
    std::string keys;
    KeyPress press;
    while (ring_.pop(press)) keys += static_cast<char>(press.character);
    return keys;
  }

  KeyRing ring_;
  HeldKeys held_{kControls, ring_};
  std::int64_t now_ms_ = 1000;
};

TEST_F(HeldKeysTest, EachControlIsKnownByItsUsPlaceAndTheDirectionsByTheArrows) {
  const struct {
    HeldKey key;
    char control;
  } cases[] = {
      {HeldKey::place(kPlaceW), 'w'},
      {HeldKey::place(kPlaceX), 'x'},
      {HeldKey::place(kPlaceA), 'a'},
      {HeldKey::place(kPlaceD), 'd'},
      {HeldKey::place(kPlaceS), 's'},
      {HeldKey::place(kPlaceQ), 0},
      {HeldKey::place(kPlaceZ), 0},
      {HeldKey::arrow(SpecialKey::up), 'w'},
      {HeldKey::arrow(SpecialKey::down), 'x'},
      {HeldKey::arrow(SpecialKey::left), 'a'},
      {HeldKey::arrow(SpecialKey::right), 'd'},
      {HeldKey::arrow(SpecialKey::home), 0},
      {HeldKey::arrow(SpecialKey::other), 0},
      // W's scan code as an arrow's, and the Up arrow's as a place's (the keypad's 8).
      {{HeldKey::Kind::arrow, kPlaceW}, 0},
      {HeldKey::place(72), 0},
      // A page's own controls hold a control by its character, exactly, each holder numbered.
      {HeldKey::held_by(0, 'w'), 'w'},
      {HeldKey::held_by(kControlHolders - 1, 's'), 's'},
      {HeldKey::held_by(3, 'W'), 0},
      {HeldKey::held_by(3, 'q'), 0},
      {HeldKey::held_by(kControlHolders, 'w'), 0},
      {HeldKey::held_by(-1, 'w'), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(held_.control_of(c.key), c.control)
        << static_cast<int>(c.key.kind) << " " << static_cast<int>(c.key.code);
  }
}

TEST_F(HeldKeysTest, TypedControlCharactersAreTakenInEitherCaseAndNoOthers) {
  for (const unsigned char character : {'w', 'W', 'x', 'X', 'a', 'A', 'd', 'D', 's', 'S'}) {
    EXPECT_TRUE(held_.is_control_character(character)) << character;
  }
  for (const unsigned char character : {'z', 'q', 'e', '\r', '\b', ' ', '\0', '\x17'}) {
    EXPECT_FALSE(held_.is_control_character(character)) << static_cast<int>(character);
  }
}

TEST_F(HeldKeysTest, AHeldKeyPressesAtOnceThenAtItsOwnRateAndAReleaseStopsAtOnce) {
  EXPECT_TRUE(down(kPlaceD));
  EXPECT_EQ(taken(), "d") << "no press at once";
  run_for(kHeldRepeatMs - 1, 1);
  EXPECT_EQ(taken(), "") << "a repeat before its time";
  // A steady rate over a second, however the 8 ms looks fall against it.
  const std::string repeats = play_for(1000);
  EXPECT_EQ(repeats.size(), static_cast<std::size_t>((kHeldRepeatMs - 1 + 1000) / kHeldRepeatMs))
      << repeats;
  EXPECT_EQ(repeats.find_first_not_of('d'), std::string::npos);
  up(kPlaceD);
  run_for(1000);
  EXPECT_EQ(taken(), "");
}

TEST_F(HeldKeysTest, SeveralHeldKeysEachKeepRepeatingAndATapDoesNotStopThem) {
  down(kPlaceW);
  down(kPlaceD);
  EXPECT_EQ(taken(), "wd");
  std::string keys = play_for(100);
  down(kPlaceS);
  up(kPlaceS);
  keys += play_for(500);
  for (const char control : {'w', 'd'}) {
    EXPECT_EQ(std::count(keys.begin(), keys.end(), control), 600 / kHeldRepeatMs) << keys;
  }
  EXPECT_EQ(std::count(keys.begin(), keys.end(), 's'), 1) << keys;
}

TEST_F(HeldKeysTest, TheSystemsRepeatOfAKeyAlreadyDownPressesNothing) {
  down(kPlaceD);
  EXPECT_EQ(taken(), "d");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(down(kPlaceD));
  EXPECT_EQ(taken(), "");
}

TEST_F(HeldKeysTest, AControlHeldByTwoKeysRepeatsOnceUntilBothAreUp) {
  down(kPlaceD);
  held_.went_down(HeldKey::arrow(SpecialKey::right), now_ms_, false);
  EXPECT_EQ(taken(), "d");
  up(kPlaceD);
  run_for(kHeldRepeatMs);
  EXPECT_EQ(taken(), "d") << "the arrow still holds it";
  held_.went_up(HeldKey::arrow(SpecialKey::right));
  run_for(200);
  EXPECT_EQ(taken(), "");
}

TEST_F(HeldKeysTest, TwoHoldersOfAControlEachHoldItTillTheyLetGoAndTheKeyboardsLossLeavesThem) {
  const HeldKey first = HeldKey::held_by(0, 'd');
  const HeldKey second = HeldKey::held_by(1, 'd');
  EXPECT_TRUE(held_.went_down(first, now_ms_, false));
  EXPECT_TRUE(held_.went_down(second, now_ms_, false));
  down(kPlaceD);
  EXPECT_EQ(taken(), "d");
  // The keyboard goes elsewhere, and one holder lets go twice: the other still holds.
  held_.release_all();
  held_.went_up(first);
  held_.went_up(first);
  EXPECT_EQ(play_for(10 * kHeldRepeatMs), std::string(10, 'd'));
  held_.went_up(second);
  run_for(200);
  EXPECT_EQ(taken(), "");
  // A holder down again presses at once.
  EXPECT_TRUE(held_.went_down(first, now_ms_, false));
  EXPECT_EQ(taken(), "d");
}

TEST_F(HeldKeysTest, ASlowReaderFindsOnePressOfEachHeldControlAndRoomForTheRest) {
  down(kPlaceW);
  down(kPlaceD);
  down(kPlaceA);
  run_for(2000);
  // Nothing read for two seconds: no backlog of repeats, each control waiting once.
  EXPECT_EQ(taken(), "wda");
  run_for(kHeldRepeatMs);
  EXPECT_EQ(taken().size(), 3u);
  // Twelve typed presses still find room beside them.
  run_for(kHeldRepeatMs);
  int typed = 0;
  for (int i = 0; i < 12; ++i) typed += ring_.push({'e', 18});
  EXPECT_EQ(typed, 12);
  up(kPlaceW);
  up(kPlaceD);
  up(kPlaceA);
  EXPECT_EQ(taken().size(), 15u);
  run_for(200);
  EXPECT_EQ(taken(), "") << "a release leaves no repeat behind";
}

TEST_F(HeldKeysTest, AFullRingTakesNoRepeatAndLosesNoneWaiting) {
  down(kPlaceD);
  EXPECT_EQ(taken(), "d");
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(ring_.push({'e', 18}));
  run_for(200);
  EXPECT_EQ(taken(), std::string(15, 'e'));
  run_for(kHeldRepeatMs);
  EXPECT_EQ(taken(), "d") << "the repeat goes on once there is room";
}

TEST_F(HeldKeysTest, AtAPromptKeysAreLeftToTypingAndNothingRepeats) {
  EXPECT_FALSE(down(kPlaceW, /*typing=*/true));
  EXPECT_FALSE(down(kPlaceZ));
  run_for(500);
  EXPECT_EQ(taken(), "");
  // Held in play, then a prompt or a pause: the repeat waits meanwhile, and nothing piles up.
  down(kPlaceD);
  EXPECT_EQ(taken(), "d");
  run_for(500, 8, /*typing=*/true);
  EXPECT_EQ(taken(), "");
  run_for(500, 8, /*typing=*/false, /*paused=*/true);
  EXPECT_EQ(taken(), "") << "a repeat during a pause";
  run_for(kHeldRepeatMs);
  EXPECT_EQ(taken(), "d");
}

TEST_F(HeldKeysTest, KeysDownWhenTheWindowLosesTheKeyboardStopAndPressAgainWhenDownAgain) {
  down(kPlaceW);
  down(kPlaceD);
  held_.went_down(HeldKey::arrow(SpecialKey::right), now_ms_, false);
  EXPECT_EQ(taken(), "wd");
  held_.release_all();
  run_for(500);
  EXPECT_EQ(taken(), "");
  // The releases that follow, if any, change nothing; a key down again presses at once.
  up(kPlaceW);
  down(kPlaceD);
  EXPECT_EQ(taken(), "d");
}

TEST_F(HeldKeysTest, ALateTimerMakesNoBurst) {
  down(kPlaceD);
  EXPECT_EQ(taken(), "d");
  run_for(400, 400);
  EXPECT_EQ(taken(), "d");
  run_for(kHeldRepeatMs - 1, 1);
  EXPECT_EQ(taken(), "");
  run_for(1, 1);
  EXPECT_EQ(taken(), "d");
}

}  // namespace
