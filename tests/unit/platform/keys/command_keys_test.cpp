// The keys the help names as the platform's own: each, pressed in a browser or a window, does
// something of the platform's and reaches the game as no key at all.
#include "platform/keys/command_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/keys/browser_keys.h"

namespace {

// A chord as a browser reports it: its modifiers and its key's name. Break is Ctrl+Pause.
struct Pressed {
  Modifiers modifiers;
  std::string_view key;
};

Pressed pressed_for(std::string_view chord) {
  Pressed pressed{{}, chord};
  for (;;) {
    if (pressed.key.starts_with("Ctrl+")) {
      pressed.modifiers.ctrl = true;
      pressed.key.remove_prefix(5);
    } else if (pressed.key.starts_with("Alt+")) {
      pressed.modifiers.alt = true;
      pressed.key.remove_prefix(4);
    } else {
      break;
    }
  }
  if (pressed.key == "Break") {
    pressed.modifiers.ctrl = true;
    pressed.key = "Pause";
  }
  return pressed;
}

TEST(CommandKeys, EachIsAnsweredByThePlatformAndNeverQueued) {
  for (const CommandKey& command : kCommandKeys) {
    const Pressed pressed = pressed_for(command.chord);
    const bool holds_or_ends = is_pause_key(pressed.key, pressed.modifiers) ||
                               is_break_key(pressed.key, pressed.modifiers);
    const KeyAction::Kind kind = translate_browser_key(pressed.key, pressed.modifiers).kind;
    EXPECT_TRUE(holds_or_ends ||
                (kind != KeyAction::Kind::queue && kind != KeyAction::Kind::nothing))
        << command.chord;
  }
}

}  // namespace
