#include "app/run/watch_end.h"

#include "platform/keys/character_codes.h"
#include "platform/keys/keys.h"
#include "platform/keys/line_input.h"
#include "platform/layer.h"
#include "platform/run_control/clock.h"
#include "platform/run_control/run_requests.h"
#include "platform/screen/present.h"

namespace {

// Row 25 is below the 24 rows the game prints on, so the line covers no text of the game.
constexpr int kLineRow = 25;
// What the error dialog would show after "Line: " for the cursor call; fixed, as the game's are.
constexpr unsigned kCursorErrorLine = 19;

}  // namespace

void show_end_of_recording() {
  set_text_cursor(kLineRow, 1, 1, 0, 9, kCursorErrorLine);
  print_text(kRecordingEndedLine, 0);
  // Shown as a prompt is shown, whichever frame or prompt the recording ended in.
  switch_automatic_presentation_on();
  // Keys pressed while the recording played were never the game's; only a new Enter counts.
  KeyRing& ring = key_ring();
  KeyPress press;
  while (ring.pop(press)) {
  }
  for (;;) {
    obey_stop_and_pause();
    if (ring.pop(press) && press.character == kEnter) end_program();
    active_clock().sleep_ms(kKeyTestPauseMs);
  }
}
