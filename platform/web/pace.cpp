// The page's pace control: one rung slower or faster on the pace keys' ladder, and its notice.
#include <emscripten.h>

#include <string>

#include "platform/backend.h"
#include "platform/web/page_contract.h"

EMSCRIPTEN_KEEPALIVE void web_pace_slower() {
  slow_down_frame_pace();
}

EMSCRIPTEN_KEEPALIVE void web_pace_faster() {
  speed_up_frame_pace();
}

EMSCRIPTEN_KEEPALIVE const char* web_pace_notice() {
  static std::string notice;
  notice = pace_notice_text(frame_pace());
  return notice.c_str();
}
