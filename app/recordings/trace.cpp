#include "app/recordings/trace.h"

#include <charconv>

namespace {

struct Column {
  std::string_view name;
  float GameState::*field;
};

constexpr Column kColumns[] = {
    {"player_x", &GameState::player_x},
    {"player_y", &GameState::player_y},
    {"health", &GameState::health},
    {"aliens_shot", &GameState::aliens_shot},
    {"level", &GameState::level},
    {"alien_step_delay", &GameState::alien_step_delay},
    {"alien_exploding", &GameState::alien_exploding},
    {"alien_present", &GameState::alien_present},
    {"spawn_side", &GameState::spawn_side},
    {"run_length", &GameState::run_length},
    {"alien_x", &GameState::alien_x},
    {"alien_dir", &GameState::alien_dir},
    {"alien_y", &GameState::alien_y},
    {"turn_pending", &GameState::turn_pending},
    {"step_tick", &GameState::step_tick},
    {"run_steps", &GameState::run_steps},
    {"explosion_timer", &GameState::explosion_timer},
    {"beam_locked", &GameState::beam_locked},
    {"beam_active", &GameState::beam_active},
    {"beam_x", &GameState::beam_x},
    {"beam_y", &GameState::beam_y},
    {"beam_timer", &GameState::beam_timer},
    {"firing", &GameState::firing},
    {"firing_timer", &GameState::firing_timer},
    {"poll_count", &GameState::poll_count},
};

// The fields hold whole numbers far inside the range of a 64-bit integer (a float stops
// changing by 1 or 5 long before), so the conversion is exact.
char* put_number(char* at, char* end, std::int64_t value) {
  return std::to_chars(at, end, value).ptr;
}

}  // namespace

void TraceWriter::header() {
  std::fputs("frame", out_);
  for (const Column& column : kColumns) {
    std::fputc(',', out_);
    std::fwrite(column.name.data(), 1, column.name.size(), out_);
  }
  std::fputc('\n', out_);
}

void TraceWriter::row(std::int64_t frame, const GameState& state) {
  // 21 characters hold any 64-bit integer with its sign, and each needs a comma or line end.
  char line[22 * (std::size(kColumns) + 1)];
  char* const end = line + sizeof line;
  char* at = put_number(line, end, frame);
  for (const Column& column : kColumns) {
    *at++ = ',';
    at = put_number(at, end, static_cast<std::int64_t>(state.*column.field));
  }
  *at++ = '\n';
  std::fwrite(line, 1, static_cast<std::size_t>(at - line), out_);
}

void TraceWriter::event(std::string_view text) {
  std::fputs("# ", out_);
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fputc('\n', out_);
}
