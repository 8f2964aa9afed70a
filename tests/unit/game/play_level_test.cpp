/*
 * Plays single frames with play_frame() and checks what each leaves in the state, on the screen
 * and in the key ring. A frame draws the alien, then the beam, then the ship, and polls the keys
 * afterwards. When the ship is destroyed or the level is won, it returns before the polls, and
 * typed keys stay in the ring.
 */
#include "game/play_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/screen_size.h"
#include "support/frame_loop_fixture.h"

namespace {

using PlayLevelTest = FrameLoopFixture;

TEST_F(PlayLevelTest, KeysMoveTheShipAndFireOnePressAtATime) {
  state.player_x = 200;
  state.player_y = 300;
  // An exploding alien stands still, and x 400 is too far from the ship to trigger the beam.
  state.alien_exploding = 1;
  state.alien_x = 400;
  state.alien_y = 400;
  // A full ring: all 15 presses are taken within the frame's polls.
  type("wwxadddsW");
  key_ring().push({0, 72});  // an arrow key
  type("Sxxxa");
  EXPECT_EQ(play_frame(state), FrameEnd::played);
  // Three presses of d against two of a: one step of 5 to the right.
  EXPECT_EQ(state.player_x, 205);
  EXPECT_EQ(state.player_y, 310);
  EXPECT_EQ(state.firing, 1);
  EXPECT_EQ(state.poll_count, 0);
  EXPECT_EQ(state.key, "");
  EXPECT_TRUE(key_ring().empty());

  type("s");  // a shot that is out goes on counting
  play_frame(state);
  EXPECT_EQ(state.firing, 1);
  // The first frame took the shot's key after its drawing, so counting starts here; the second
  // press does not restart it.
  EXPECT_EQ(state.firing_timer, 1);
}

TEST_F(PlayLevelTest, HeadsUpLineShowsHitsAndHealth) {
  state.alien_exploding = 1;
  state.alien_x = 400;
  state.alien_y = 400;
  state.player_y = 300;
  state.aliens_shot = 3;
  state.health = 47;
  play_frame(state);
  // Copied before the expected line is drawn, because both use the same screen.
  const std::vector<Pixel> frame = screen_pixels();
  clear_screen();
  print_text("ailens shot: 3 | health: 47 ", 1);
  const std::vector<Pixel> expected = screen_pixels();
  const std::size_t row_one = 16 * kScreenWidth;
  EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + row_one, expected.begin()));
}

TEST_F(PlayLevelTest, TheShipCoversTheBeamAndTheBeamCoversTheAlien) {
  state.alien_exploding = 1;
  state.alien_x = 220;
  state.alien_y = 220;
  state.player_x = 200;
  state.player_y = 200;
  play_frame(state);
  EXPECT_EQ(pixel_at(220, 220), beam_colour(1));

  // The beam stays at (220, 220), so moving the ship there shows which is drawn last.
  state.player_x = state.player_y = 220;
  play_frame(state);
  EXPECT_EQ(pixel_at(220, 220), kShipColour);
}

TEST_F(PlayLevelTest, AFrameEndedEarlyMakesNoPolls) {
  ship_facing_exploding_alien();
  state.health = 1;
  beam_about_to_strike();
  type("ws");
  EXPECT_EQ(play_frame(state), FrameEnd::ship_destroyed);
  EXPECT_EQ(pixel_at(205, 300), kBlack);  // the ship was not drawn either
  EXPECT_EQ(state.player_y, 300);

  // The strike left health at 0; the next frame is to end by the 30th hit instead.
  state.health = 50;
  state.aliens_shot = 29;
  state.firing = 1;
  EXPECT_EQ(play_frame(state), FrameEnd::level_won);
  EXPECT_EQ(state.aliens_shot, 30);
  EXPECT_EQ(state.player_y, 300);
  EXPECT_EQ(state.firing, 0);
  EXPECT_FALSE(key_ring().empty());
}

}  // namespace
