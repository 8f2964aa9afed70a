// key_actions.h: a translated key press carried out, the same in every backend: a key-ring entry,
// a close request, a pace step or the sound's switch here; full screen and the notices of the
// pace and the sound by the backend's window commands (backend_contract.h).
#pragma once

#include "platform/keys/key_translation.h"

// Display thread (the page: its only thread). Returns false for a key that does nothing, which
// the page leaves to the browser.
bool carry_out_key_action(const KeyAction& action);
