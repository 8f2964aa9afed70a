// Each drawing call of the game that can fail shows its own fixed number after "Line: ": the
// numbers players have always seen, whatever the code around the call looks like.
#include "game/error_lines.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/alien.h"
#include "game/beam.h"
#include "game/ship.h"
#include "support/game_fixture.h"

namespace {

class ErrorLinesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Set after the base SetUp so that this handler is the one in force. It keeps the line alone,
    // as the tests compare nothing else.
    set_error_handler([this](const RuntimeError& error) {
      lines.push_back(error.line);
      return true;
    });
  }

  std::vector<unsigned> lines;
};

TEST_F(ErrorLinesTest, AMissingImageIsReportedWithTheLineOfTheCallThatDrawsIt) {
  const struct {
    const char* call;
    std::function<void(GameState&)> play;
    unsigned line;
  } cases[] = {
      {"alien",
       [](GameState& s) {
         s.alien_present = 1;
         s.alien_image = -1;
         update_alien(s);
       },
       81},
      {"explosion",
       [](GameState& s) {
         s.alien_present = 1;
         // Selects the explosion image in place of the alien's, and with it the other drawing
         // call.
         s.alien_exploding = 1;
         s.explosion_image = -1;
         update_alien(s);
       },
       82},
      {"ship",
       [](GameState& s) {
         s.ship_image = -1;
         update_ship(s);
       },
       24},
      {"firing ship",
       [](GameState& s) {
         s.firing = 1;
         s.ship_firing_image = -1;
         update_ship(s);
       },
       26},
      {"beam",
       [](GameState& s) {
         // Puts the beam out directly, without needing an alien in trigger range; its first stage
         // draws beam_images[0].
         s.beam_locked = 1;
         s.beam_active = 1;
         s.beam_images[0] = -1;
         update_beam(s);
       },
       49},
  };
  // Each case starts from this copy, so a broken image or a flag set by one case can't cause a
  // report in the next.
  const GameState start = state;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    state = start;
    lines.clear();
    c.play(state);
    // Comparing the whole list also demands that the call reports once and that no other drawing
    // fails.
    EXPECT_EQ(lines, std::vector<unsigned>{c.line});
  }
}

}  // namespace
