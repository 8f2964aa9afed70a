#include "platform/glut/keyboard.h"

#include <GL/freeglut.h>

#include <array>

#include "platform/backend.h"
#include "platform/glut/window_system.h"

namespace {

Modifiers held_modifiers() {
  const int held = glutGetModifiers();
  return {(held & GLUT_ACTIVE_SHIFT) != 0, (held & GLUT_ACTIVE_CTRL) != 0,
          (held & GLUT_ACTIVE_ALT) != 0};
}

// FreeGLUT's code of each special key; the keys themselves and their facts are named_keys.h's.
struct GlutKey {
  SpecialKey key;
  int glut_code;
};
constexpr std::array<GlutKey, kSpecialKeys.size()> kGlutKeys{{
    {SpecialKey::f1, GLUT_KEY_F1},           {SpecialKey::f2, GLUT_KEY_F2},
    {SpecialKey::f3, GLUT_KEY_F3},           {SpecialKey::f4, GLUT_KEY_F4},
    {SpecialKey::f5, GLUT_KEY_F5},           {SpecialKey::f6, GLUT_KEY_F6},
    {SpecialKey::f7, GLUT_KEY_F7},           {SpecialKey::f8, GLUT_KEY_F8},
    {SpecialKey::f9, GLUT_KEY_F9},           {SpecialKey::f10, GLUT_KEY_F10},
    {SpecialKey::f11, GLUT_KEY_F11},         {SpecialKey::f12, GLUT_KEY_F12},
    {SpecialKey::left, GLUT_KEY_LEFT},       {SpecialKey::up, GLUT_KEY_UP},
    {SpecialKey::right, GLUT_KEY_RIGHT},     {SpecialKey::down, GLUT_KEY_DOWN},
    {SpecialKey::page_up, GLUT_KEY_PAGE_UP}, {SpecialKey::page_down, GLUT_KEY_PAGE_DOWN},
    {SpecialKey::home, GLUT_KEY_HOME},       {SpecialKey::end, GLUT_KEY_END},
    {SpecialKey::insert, GLUT_KEY_INSERT},
}};
// A code for every key of the table, each key once.
static_assert([] {
  for (const SpecialKeyFacts& facts : kSpecialKeys) {
    int found = 0;
    for (const GlutKey& glut : kGlutKeys) found += glut.key == facts.key;
    if (found != 1) return false;
  }
  return true;
}());

SpecialKey special_key_of(int glut_code) {
  for (const GlutKey& glut : kGlutKeys) {
    if (glut.glut_code == glut_code) return glut.key;
  }
  return SpecialKey::other;  // Shift, Ctrl, Alt alone and the like
}

bool arcade_controls() {
  return held_keys() != nullptr;
}

// In play the held keys repeat by themselves; at a prompt the system's repeat types as ever. A key
// arrives at its window, which is current then.
void leave_system_repeat_to_held_keys() {
  if (arcade_controls()) glutIgnoreKeyRepeat(held_keys_in_play() ? 1 : 0);
}

void on_character_key(unsigned char character, int, int) {
  leave_system_repeat_to_held_keys();
  if (held_controls_take_character(character)) return;
  carry_out_key_action(translate_character_key(character, held_modifiers()));
}

void on_special_key(int key, int, int) {
  leave_system_repeat_to_held_keys();
  const SpecialKey special = special_key_of(key);
  if (hold_key_down(HeldKey::arrow(special))) return;
  carry_out_key_action(translate_special_key(special, held_modifiers()));
}

void on_special_key_up(int key, int, int) {
  hold_key_up(HeldKey::arrow(special_key_of(key)));
}

void on_key_place(std::uint8_t scan_code, bool down) {
  if (down) {
    hold_key_down(HeldKey::place(scan_code));
  } else {
    hold_key_up(HeldKey::place(scan_code));
  }
}

void on_held_keys_tick(int) {
  serve_pause_keys();
  repeat_held_keys();
  glutTimerFunc(kHeldKeysTickMs, on_held_keys_tick, 0);
}

}  // namespace

void install_keyboard() {
  glutIgnoreKeyRepeat(0);  // each repeat of a held key is one more press
  glutKeyboardFunc(on_character_key);
  glutSpecialFunc(on_special_key);
  if (!arcade_controls()) return;
  glutSpecialUpFunc(on_special_key_up);
  watch_key_places(on_key_place, release_held_keys);
  glutTimerFunc(kHeldKeysTickMs, on_held_keys_tick, 0);
}
