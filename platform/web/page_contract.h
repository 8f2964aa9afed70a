// page_contract.h: the page's contract with the game, both ways. The page calls the exports below
// through web/game.js alone, which wraps each once; the game calls the page through the
// JavaScript snippets (EM_JS) below, which reach the callbacks the page hands the module as
// `page`. Each is defined beside what it serves (the file is named with it).
//
// Texts cross as UTF-8, whole: the page allocates what a text needs in the module's memory and
// frees it after the call. A text or array an export hands back is valid until its next call.
// What the page shares with the game besides (the screen's size, the keys, the pictures' names
// and the names of the KeyResult codes) the build writes into ailen.js from the game's headers
// and this one (app/web/page_facts.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// What the page does with a key after web_key.
enum class KeyResult : int {
  leave_to_browser,    // not the game's: scrolling, the browser's own shortcuts
  taken,               // the game's; the page keeps the browser from acting on it
  toggle_full_screen,  // Alt+Enter: the page moves to the next screen mode
  pace_changed,        // Ctrl+F11, Ctrl+F12: the page shows the new pace
};
// The name the page knows each KeyResult by, at its code.
inline constexpr std::array<std::string_view, 4> kKeyResultNames{"leaveToBrowser", "taken",
                                                                 "toggleFullScreen", "paceChanged"};
static_assert(kKeyResultNames.size() == static_cast<std::size_t>(KeyResult::pace_changed) + 1);

// How the game shown has ended, in web_game_end's first place.
enum class GameEndCode : int {
  none,       // still on, or ended otherwise (closed, a recording watched to its end)
  game_over,  // the ship destroyed
  win,        // the last level won
};
// The name the page knows each GameEndCode by, at its code.
inline constexpr std::array<std::string_view, 3> kGameEndNames{"none", "gameOver", "win"};
static_assert(kGameEndNames.size() == static_cast<std::size_t>(GameEndCode::win) + 1);
// The most samples of the game's live sound the page keeps ahead of what it plays, about 21 ms at
// 48000 a second: the most web_sound_samples renders a call.
inline constexpr std::size_t kSoundAhead = 1024;

// The page calls the game.
extern "C" {

// keyboard.cpp: whether the Pause key holds the game (until the next key).
bool web_paused();
// keyboard.cpp: a key pressed on the canvas or a touch control, by its KeyboardEvent.key
// name, with the modifiers held (0 or 1); a KeyResult. The keys as typed, with the browser's
// repeat.
int web_key(const char* key, int shift, int ctrl, int alt);
// keyboard.cpp: the arcade controls' keyboard: a key going down on the canvas, by its place
// (KeyboardEvent.code) and its name (KeyboardEvent.key), whether it is the browser's repeat
// (KeyboardEvent.repeat), with the modifiers held; a KeyResult. In play a control is held by its
// place (or an arrow) and repeats at its own rate; at a prompt keys type what they type.
int web_key_down(const char* code, const char* key, int repeat, int shift, int ctrl, int alt);
// keyboard.cpp: that key going up.
void web_key_up(const char* code, const char* key);
// keyboard.cpp: one of the page's own controls (a touch pad, a gamepad), numbered `holder` (from
// 0, each its own number; held_keys.h's kControlHolders bounds it), holding the controls whose
// keys are `keys` (a character each: a direction's one or two, fire), or letting them go; down
// gives a KeyResult. They repeat in step, as held keys do; at a prompt, or for any other key,
// down presses each key once as web_key does.
int web_control_down(int holder, const char* keys);
void web_control_up(int holder, const char* keys);
// keyboard.cpp: the canvas lost the keyboard (to another element, another window, or a hidden
// page): its keys held repeat no more until they are down again. The page's own controls let go
// of theirs themselves.
void web_release_keys();
// dialog_window.cpp: a click (button released) at (x, y) of the error dialog's face.
void web_dialog_click(int x, int y);
// display.cpp: Alt+Enter or the full-screen button moves to the next screen mode; whether it
// is a full screen.
bool web_next_screen_mode();
// display.cpp: the browser has left full screen by its own means (Escape): the window again.
void web_left_full_screen();
// display.cpp: x, y, width and height of the picture in an area of the given size in the
// present screen mode (one to one in the window).
const int* web_place_picture(int picture_width, int picture_height, int area_width,
                             int area_height);
// display.cpp: x, y, width and height of the picture at the largest whole-number scale that
// fits the area, centred: its place on a touch device, in device pixels.
const int* web_place_at_whole_scale(int picture_width, int picture_height, int area_width,
                                    int area_height);
// housekeeping.cpp: ends the program as closing the desktop's window would.
void web_close();
// pace.cpp: one rung slower or faster on the pace keys' ladder.
void web_pace_slower();
void web_pace_faster();
// pace.cpp: "200 frames/s" or "unpaced".
const char* web_pace_notice();
// app/web/main.cpp: frames begun since the program started, for measurements.
std::uint32_t web_frames_begun();
// app/web/main.cpp: what is wrong with the recording the page has put at `path`, or an empty text
// when it plays.
const char* web_check_recording(const char* path);
// app/web/main.cpp: the recording of the game so far, whole; empty while a recording is watched.
const char* web_recording();
// app/web/main.cpp: how the game stands, as its state has it: a GameEndCode, the level, the hits
// of that level and the health; all 0 before the first level starts.
const int* web_game_end();
// app/web/page_sound.cpp: writes the soundtrack of the game so far (a watched recording's too) to
// `path` as a WAV file, the bytes ailen-replay --soundtrack writes for its recording; what went
// wrong, or an empty text.
const char* web_write_soundtrack(const char* path);
// app/web/page_sound.cpp: the next `count` samples (0 to kSoundAhead) of the game's live sound,
// 16-bit at 48000 a second; silence while muted.
const std::int16_t* web_sound_samples(int count);
// app/web/page_sound.cpp: mutes the live sound (1), dropping what it held, or unmutes it (0): the
// page mutes it while its audio does not play. It starts muted.
void web_set_sound_muted(int muted);

}  // extern "C"

// The game calls the page: each is an EM_JS snippet. Pictures are bytes red, green, blue, alpha,
// rows top to bottom, valid during the call only.
extern "C" {

// page.cpp: page.showPicture(rgba, width, height): the canvas shows the picture.
void show_picture_js(const std::uint8_t* rgba, int width, int height);
// page.cpp: page.showDialog(title, rgba, width, height): the run-time error dialog opens.
void show_dialog_js(const char* title, const std::uint8_t* rgba, int width, int height);
// page.cpp: page.hideDialog(): the dialog closes.
void hide_dialog_js();
// page.cpp: page.programEnded(status): the program has ended.
void program_ended_js(int status);
// app/web/page_sound.cpp: page.switchSound(): the mute key turns the page's Sound button;
// whether the sound is on afterwards (1 or 0).
int switch_sound_js();
// clock.cpp: hands the thread to the browser for at least `milliseconds` (an asynchronous
// snippet: the game's stack unwinds meanwhile); never returns once the game has stopped.
void wait_in_browser(int milliseconds);
// clock.cpp: the milliseconds of the browser's time of day into its second.
int milliseconds_into_second();
// clock.cpp: the game's next wait never ends.
void mark_game_stopped();

}  // extern "C"
