/*
 * Checks which sounds are raised when two successive game states are compared. Each case starts
 * from two identical states in mid-level, edits one or both, and hands them to sound_events; the
 * returned list must match the expected one in content and order. Timers and counters matter as
 * much as flags here, since a flag that stays set can hide a new shot.
 */
#include "app/sound/sound_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A level in play, nothing happening: the state both looks of a case start from.
GameState in_play() {
  // These are the values the cases count from: health 49 afterwards is one point lost, and 8
  // aliens shot is one more hit.
  GameState state;
  state.level = 2;
  state.health = 50;
  state.aliens_shot = 7;
  return state;
}

struct Case {
  std::string name;
  // Both states are open to change because some cases need a history, such as a shot already out,
  // and not just a new value.
  std::function<void(GameState& before, GameState& after)> change;
  std::vector<SoundEvent> expected;
};

const Case kCases[] = {
    {"nothing changed", [](GameState&, GameState&) {}, {}},
    {"shot fired", [](GameState&, GameState& after) { after.firing = 1; }, {SoundEvent::shot}},
    {"shot still out",
     [](GameState& before, GameState& after) {
       before.firing = after.firing = 1;
       before.firing_timer = 3;
       after.firing_timer = 4;
     },
     {}},
    // The shot's time ran out and a fire key waiting in the same frame began the next.
    {"shot ended and the next fired",
     [](GameState& before, GameState& after) {
       // The firing flag is 1 in both looks, so only the timer's fall from 49 to 0 tells the new
       // shot from the old one.
       before.firing = after.firing = 1;
       before.firing_timer = 49;
       after.firing_timer = 0;
     },
     {SoundEvent::shot}},
    {"hit and the next shot fired",
     [](GameState& before, GameState& after) {
       // The timer climbs by one just as for a shot still out; the hit count going from 7 to 8 is
       // what shows that the old shot ended and another is flying.
       before.firing = after.firing = 1;
       before.firing_timer = 5;
       after.firing_timer = 6;
       after.aliens_shot = 8;
     },
     {SoundEvent::shot, SoundEvent::hit}},
    {"shot ended", [](GameState& before, GameState&) { before.firing = 1; }, {}},
    {"hit, the alien exploding",
     [](GameState& before, GameState& after) {
       before.firing = 1;
       after.aliens_shot = 8;
       after.alien_exploding = 1;
     },
     {SoundEvent::hit, SoundEvent::explosion}},
    // The hit test ignores the explosion: a hit on an exploding alien starts no new explosion.
    {"hit while exploding",
     [](GameState& before, GameState& after) {
       before.alien_exploding = after.alien_exploding = 1;
       after.aliens_shot = 8;
     },
     {SoundEvent::hit}},
    {"explosion ended", [](GameState& before, GameState&) { before.alien_exploding = 1; }, {}},
    {"beam started",
     [](GameState&, GameState& after) { after.beam_timer = 1; },
     {SoundEvent::beam_stage_1}},
    {"beam within a stage",
     [](GameState& before, GameState& after) {
       before.beam_timer = 40;
       after.beam_timer = 39;
       before.beam_timer = 39;
       after.beam_timer = 40;
     },
     {}},
    {"second stage",
     [](GameState& before, GameState& after) {
       // Stages are 40 apart: a timer of 1 starts the first, 41 the second and 161 the fifth, and
       // 201 is the strike.
       before.beam_timer = 40;
       after.beam_timer = 41;
     },
     {SoundEvent::beam_stage_2}},
    {"fifth stage",
     [](GameState& before, GameState& after) {
       before.beam_timer = 160;
       after.beam_timer = 161;
     },
     {SoundEvent::beam_stage_5}},
    {"strike missing the ship",
     [](GameState& before, GameState& after) {
       before.beam_timer = 200;
       after.beam_timer = 201;
     },
     {SoundEvent::strike}},
    // A strike that hits clears the beam at once: the timer goes from 200 to 0.
    {"strike hitting in its first frame",
     [](GameState& before, GameState& after) {
       // No look ever sees 201 here, so the strike has to be told from a timer that stood at 200
       // together with the lost health.
       before.beam_timer = 200;
       after.health = 49;
     },
     {SoundEvent::strike, SoundEvent::health_lost}},
    {"strike hitting later",
     [](GameState& before, GameState& after) {
       // The timer is already past 201, where the strike sounds, so losing health now must not
       // raise it a second time.
       before.beam_timer = 230;
       after.health = 49;
     },
     {SoundEvent::health_lost}},
    {"beam ended unstruck", [](GameState& before, GameState&) { before.beam_timer = 240; }, {}},
    {"last health point",
     [](GameState& before, GameState& after) {
       before.beam_timer = 210;
       before.health = 1;
       after.health = 0;
     },
     {SoundEvent::health_lost, SoundEvent::game_over}},
    // A level start sets health 50 and hits 0 again: neither is a sound of its own.
    {"level start",
     [](GameState& before, GameState& after) {
       before.health = 3;
       before.aliens_shot = 30;
       after.level = 3;
       after.aliens_shot = 0;
     },
     {SoundEvent::level_start}},
    {"first level, from the state the game starts with",
     [](GameState& before, GameState& after) {
       // Replaces the in-play state whole, so the level before is the game's initial one and not
       // 2.
       before = GameState{};
       after.level = 1;
       after.aliens_shot = 0;
     },
     {SoundEvent::level_start}},
    {"past the last level",
     [](GameState& before, GameState& after) {
       before.level = 5;
       before.aliens_shot = 30;
       // Level 6 comes after the last, so this change of level gives a win in place of a level
       // start.
       after.level = 6;
       after.aliens_shot = 0;
     },
     {SoundEvent::win}},
};

TEST(SoundEvents, RaisedFromWhatChanged) {
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.name);
    GameState before = in_play();
    GameState after = in_play();
    test.change(before, after);
    const SoundEvents events = sound_events(before, after);
    // Comparing whole vectors makes a missing, extra or misplaced sound fail the case.
    EXPECT_EQ(std::vector<SoundEvent>(events.begin(), events.end()), test.expected);
  }
}

}  // namespace
