/*
 * Takes one GameState from start-up through the levels to an end screen. Each pass of run_levels
 * raises the level, looks up its pace and banner, waits at a prompt and hands over to play_level;
 * a win leads to the next pass, a loss to the end screen. Both endings leave through end_program,
 * so the loop itself has no exit.
 */
#include "game/run_game.h"

#include "game/level_rules.h"
#include "game/play_level.h"
#include "game/start_up.h"

namespace {

struct Level {
  float number;
  float alien_step_delay;
  const char* banner;
};
constexpr Level kLevels[] = {
    {1, 5, "Level 1"}, {2, 4, "Level 2"}, {3, 3, "Level 3"}, {4, 2, "Level 4"}, {5, 1, "Level 5"},
};
// A level without a row here would reach print_text with a null banner.
static_assert(sizeof(kLevels) / sizeof(kLevels[0]) == kLevelCount);
constexpr float kLevelAfterTheLast = kLevelCount + 1;

// The reply is never read: any line, the empty one included, goes on.
void prompt(GameState& state) {
  print_text("? ", 0);
  read_line(state.prompt_reply);
}

[[noreturn]] void show_end_screen(GameState& state, const GameHost& host, GameEnding ending) {
  if (host.ending_reached) host.ending_reached(ending);
  clear_screen();
  print_text(
      ending == GameEnding::win ? "You beat the game! Congrats! The end :)" : "Game over  :(", 1);
  prompt(state);
  end_program();
}

}  // namespace

void run_levels(GameState& state, const GameHost& host) {
  for (;;) {
    state.health = kStartingHealth;
    state.aliens_shot = 0;
    // Raised before play: the field starts at 0, so the first pass plays level 1.
    state.level = state.level + 1;
    if (host.level_started) host.level_started(state);
    const char* banner = nullptr;
    for (const Level& level : kLevels) {
      if (state.level != level.number) continue;
      state.alien_step_delay = level.alien_step_delay;
      banner = level.banner;
    }
    // Winning level 5 raises the level to 6, which matches no row; the end screen must come before
    // the null banner is printed.
    if (state.level == kLevelAfterTheLast) show_end_screen(state, host, GameEnding::win);
    clear_screen();
    print_text(banner, 1);
    prompt(state);
    if (!play_level(state, host)) show_end_screen(state, host, GameEnding::game_over);
  }
}

void run_game(const GameHost& host) {
  // Lives as long as the game thread, which never leaves this function.
  GameState state;
  start_up(state, host);
  run_levels(state, host);
}
