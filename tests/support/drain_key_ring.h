// drain_key_ring.h: takes every waiting press out of the program's key ring, so a test starts and
// ends with none waiting.
#pragma once

#include "platform/keys/keys.h"

inline void drain_key_ring() {
  KeyPress press;
  while (key_ring().pop(press)) {
  }
}
