// A translated key carried out: what each kind does here, and which window command it asks of
// the backend, whose three commands this test defines in the backend's place.
#include "platform/window/key_actions.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/backend_contract.h"
#include "platform/keys/keys.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/sound_switch.h"
#include "platform/testing.h"
#include "platform/timing/frame_pace.h"
#include "support/drain_key_ring.h"

namespace {

int full_screen_toggles = 0;
std::vector<int> paces_shown;
std::vector<bool> sound_states_shown;
bool sound_on = true;  // the test's own sound, when its switch is set

class KeyActionsTest : public ::testing::Test {
 protected:
  void SetUp() override { clean(); }
  void TearDown() override { clean(); }
  static void clean() {
    reset_runtime_for_tests();
    reset_frame_pace_for_tests();
    drain_key_ring();
    full_screen_toggles = 0;
    paces_shown.clear();
    sound_states_shown.clear();
    set_sound_switch({});
    sound_on = true;
  }
};

struct ActionCase {
  const char* name;
  KeyAction action;
  bool carried_out;
  std::optional<KeyPress> queued;
  bool closes;
  int toggles;
  std::vector<int> paces;          // shown, from a pace of 200
  bool sound_switch = false;       // the program has a sound, on at first
  std::vector<bool> sound_states;  // shown
};

TEST_F(KeyActionsTest, EachKindDoesItsOneThing) {
  using Kind = KeyAction::Kind;
  const ActionCase cases[] = {
      {"queue", {Kind::queue, {'a', 30}}, true, KeyPress{'a', 30}, false, 0, {}, false, {}},
      {"nothing", {Kind::nothing, {}}, false, std::nullopt, false, 0, {}, false, {}},
      {"full screen", {Kind::toggle_full_screen, {}}, true, std::nullopt, false, 1, {}, false, {}},
      {"close", {Kind::close, {}}, true, std::nullopt, true, 0, {}, false, {}},
      {"slower", {Kind::slow_down, {}}, true, std::nullopt, false, 0, {150}, false, {}},
      {"faster", {Kind::speed_up, {}}, true, std::nullopt, false, 0, {300}, false, {}},
      {"sound switched",
       {Kind::switch_sound, {0, 67}},
       true,
       std::nullopt,
       false,
       0,
       {},
       true,
       {false}},
      // Without a sound, F9 is a key like any other, as it always was.
      {"no sound to switch",
       {Kind::switch_sound, {0, 67}},
       true,
       KeyPress{0, 67},
       false,
       0,
       {},
       false,
       {}},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    clean();
    set_frame_pace(200);
    if (c.sound_switch) {
      set_sound_switch([] {
        sound_on = !sound_on;
        return sound_on;
      });
    }
    EXPECT_EQ(carry_out_key_action(c.action), c.carried_out);
    KeyPress press;
    const bool queued = key_ring().pop(press);
    ASSERT_EQ(queued, c.queued.has_value());
    if (queued) {
      EXPECT_EQ(press.character, c.queued->character);
      EXPECT_EQ(press.scan_code, c.queued->scan_code);
    }
    EXPECT_EQ(close_requested(), c.closes);
    EXPECT_EQ(full_screen_toggles, c.toggles);
    EXPECT_EQ(paces_shown, c.paces);
    EXPECT_EQ(sound_states_shown, c.sound_states);
    EXPECT_EQ(frame_pace(), c.paces.empty() ? 200 : c.paces.back());
  }
}

TEST_F(KeyActionsTest, AKeyThatEndsAPauseIsNotQueued) {
  request_pause();
  EXPECT_TRUE(carry_out_key_action({KeyAction::Kind::queue, {'a', 30}}));
  EXPECT_FALSE(paused());
  EXPECT_TRUE(key_ring().empty());
}

}  // namespace

void toggle_full_screen() {
  ++full_screen_toggles;
}

void show_new_pace(int frames_per_second) {
  paces_shown.push_back(frames_per_second);
}

void show_sound_state(bool on) {
  sound_states_shown.push_back(on);
}
