// The page hands the game each control's key by its browser name, through the same translation as
// the browser's keyboard: the game must then poll the very key the control stands for.
#include "game/controls.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/keys/browser_keys.h"
#include "platform/layer.h"

namespace {

TEST(Controls, EachBrowserKeyGivesTheGameTheControlsKey) {
  for (const Control& control : kControls) {
    SCOPED_TRACE(std::string(control.name));
    // A name a browser gives: a printable character, or a key's name.
    ASSERT_FALSE(control.browser_key.empty());
    EXPECT_TRUE(control.browser_key.size() > 1 ||
                std::isgraph(static_cast<unsigned char>(control.browser_key[0])));
    const KeyAction action = translate_browser_key(control.browser_key, {});
    ASSERT_EQ(action.kind, KeyAction::Kind::queue);
    bool handed = false;
    set_key_source([&](KeyPress& press) {
      if (handed) return false;
      press = action.press;
      handed = true;
      return true;
    });
    EXPECT_EQ(poll_key(), control.key);
    set_key_source(nullptr);
  }
}

}  // namespace
