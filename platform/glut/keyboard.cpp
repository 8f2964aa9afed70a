#include "platform/glut/keyboard.h"

#include <GL/freeglut.h>

#include "platform/backend.h"

namespace {

Modifiers held_modifiers() {
  const int held = glutGetModifiers();
  return {(held & GLUT_ACTIVE_SHIFT) != 0, (held & GLUT_ACTIVE_CTRL) != 0,
          (held & GLUT_ACTIVE_ALT) != 0};
}

SpecialKey special_key_of(int glut_key) {
  switch (glut_key) {
    case GLUT_KEY_F1:
      return SpecialKey::f1;
    case GLUT_KEY_F2:
      return SpecialKey::f2;
    case GLUT_KEY_F3:
      return SpecialKey::f3;
    case GLUT_KEY_F4:
      return SpecialKey::f4;
    case GLUT_KEY_F5:
      return SpecialKey::f5;
    case GLUT_KEY_F6:
      return SpecialKey::f6;
    case GLUT_KEY_F7:
      return SpecialKey::f7;
    case GLUT_KEY_F8:
      return SpecialKey::f8;
    case GLUT_KEY_F9:
      return SpecialKey::f9;
    case GLUT_KEY_F10:
      return SpecialKey::f10;
    case GLUT_KEY_F11:
      return SpecialKey::f11;
    case GLUT_KEY_F12:
      return SpecialKey::f12;
    case GLUT_KEY_LEFT:
      return SpecialKey::left;
    case GLUT_KEY_UP:
      return SpecialKey::up;
    case GLUT_KEY_RIGHT:
      return SpecialKey::right;
    case GLUT_KEY_DOWN:
      return SpecialKey::down;
    case GLUT_KEY_PAGE_UP:
      return SpecialKey::page_up;
    case GLUT_KEY_PAGE_DOWN:
      return SpecialKey::page_down;
    case GLUT_KEY_HOME:
      return SpecialKey::home;
    case GLUT_KEY_END:
      return SpecialKey::end;
    case GLUT_KEY_INSERT:
      return SpecialKey::insert;
    default:
      return SpecialKey::other;  // Shift, Ctrl, Alt alone and the like
  }
}

void on_character_key(unsigned char character, int, int) {
  carry_out_key_action(translate_character_key(character, held_modifiers()));
}

void on_special_key(int key, int, int) {
  carry_out_key_action(translate_special_key(special_key_of(key), held_modifiers()));
}

}  // namespace

void install_keyboard() {
  glutIgnoreKeyRepeat(0);  // each repeat of a held key is one more press
  glutKeyboardFunc(on_character_key);
  glutSpecialFunc(on_special_key);
}
