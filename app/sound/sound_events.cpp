#include "app/sound/sound_events.h"

namespace {

// The beam's images change every 40 frames of its timer, 1 to 240; 0 is no beam.
constexpr float kFramesPerBeamStage = 40;
constexpr int kStrikeStage = 6;
constexpr float kLevelAfterTheLast = 6;

int beam_stage(const GameState& state) {
  if (state.beam_timer <= 0) return 0;
  return static_cast<int>((state.beam_timer - 1) / kFramesPerBeamStage) + 1;
}

}  // namespace

SoundEvents sound_events(const GameState& before, const GameState& after) {
  SoundEvents events;
  const auto raise_if = [&events](bool changed, SoundEvent event) {
    if (changed) events.add(event);
  };
  // A shot that ends, by its time or a hit, is put out before the frame's keys are read, so a
  // fire key waiting then starts the next shot in the same frame: `firing` stays 1, and the hit
  // or the shot's timer starting again tells it.
  const bool hit = after.aliens_shot > before.aliens_shot;
  raise_if(
      after.firing == 1 && (before.firing == 0 || hit || after.firing_timer < before.firing_timer),
      SoundEvent::shot);
  raise_if(hit, SoundEvent::hit);
  raise_if(before.alien_exploding == 0 && after.alien_exploding == 1, SoundEvent::explosion);
  const int stage = beam_stage(after);
  const int stage_before = beam_stage(before);
  if (stage != stage_before && stage > 0 && stage < kStrikeStage) {
    events.add(static_cast<SoundEvent>(static_cast<int>(SoundEvent::beam_stage_1) + stage - 1));
  }
  // A strike that hits clears the beam in the frame it begins, so its timer never shows it.
  const bool health_lost = after.health < before.health;
  raise_if(stage_before < kStrikeStage && (stage == kStrikeStage || health_lost),
           SoundEvent::strike);
  raise_if(health_lost, SoundEvent::health_lost);
  raise_if(after.level > before.level && after.level < kLevelAfterTheLast, SoundEvent::level_start);
  raise_if(health_lost && after.health <= 0, SoundEvent::game_over);
  raise_if(after.level >= kLevelAfterTheLast && before.level < kLevelAfterTheLast, SoundEvent::win);
  return events;
}
