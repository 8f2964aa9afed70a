// The page's one way to the game: the JavaScript side of platform/web/page_contract.h. Each export
// of the game's module is wrapped here once, texts cross whole, and what the page shares with the
// game comes from the game's own headers; no other script of the page touches the module's
// exports or memory.

// From the game's headers, written by the build into ailen.js (app/web/page_facts.cpp), so that
// the page has them as soon as ailen.js has loaded, before any module is ready:
//   screen: {width, height}, the game's screen in pixels;
//   watchOption: the option that starts the program watching a recording, before its file;
//   seedOption: the option that seeds the game's random numbers, before the seed;
//   controls: {up, down, left, right, fire}, the browser's name (KeyboardEvent.key) of the key of
//     each of the game's controls;
//   pictures: the file names the game loads from its working folder;
//   keyResults: the name of each of web_key's results, at its code;
//   gameEnds: the name of each of web_game_end's endings, at its code;
//   levels, hitsToWin, startingHealth: the levels there are, the hits that win one and the
//     health the ship starts each with;
//   recordingLimit: the most bytes a recording may hold, as the game reads it;
//   sampleRate: the game's sound's samples a second;
//   soundAhead: the most samples of the live sound the page keeps ahead of what plays, and the
//     most Game.soundSamples gives a call.
export const facts = createAilen.facts;

// What the page does with a key after Game.key: each result by its name.
export const KeyResult = Object.freeze(Object.fromEntries(facts.keyResults.map((name) => [name,
  name])));

// Where the game writes a soundtrack for the page to read, in its working folder.
const SOUNDTRACK_FILE = "soundtrack.wav";

// The module created last: it answers what needs no game of its own (the whole-number placement)
// between games, after one has ended, and while the next one loads.
let latest = null;

// Runs `call` with `text` in the module's memory as UTF-8, whole, and frees it afterwards. (ccall
// would answer with a promise while the game sleeps, as it does nearly all the time.)
function withText(module, text, call) {
  const pointer = module.allocateUTF8(text);
  if (!pointer) throw new Error(`The game has no room for a text of ${text.length} characters.`);
  try {
    return call(pointer);
  } finally {
    module._free(pointer);
  }
}

// The x, y, width and height an export has put at `at`.
function placed(module, at) {
  const [x, y, width, height] = new Int32Array(module.HEAP32.buffer, at, 4);
  return {x, y, width, height};
}

// One game's module. `page` holds the calls the game makes into the page: showPicture(rgba,
// width, height), showDialog(title, rgba, width, height), hideDialog(), programEnded(status) and
// switchSound(), which answers whether the sound is on after the mute key.
export class Game {
  static async create(page) {
    const module = await createAilen({page});
    latest = module;
    return new Game(module);
  }

  constructor(module) {
    // The module itself: for measurements, and a look from the browser's console.
    this.module = module;
  }

  // Puts a file into the game's working folder.
  writeFile(name, bytes) {
    this.module.FS.writeFile(name, bytes);
  }

  // Starts the program with `args`, its command line.
  start(args) {
    this.module.callMain(args);
  }

  // A key, by its KeyboardEvent.key name and the modifiers held, as typed; a KeyResult.
  key(name, shift, ctrl, alt) {
    const code = withText(this.module, name,
      (text) => this.module._web_key(text, +shift, +ctrl, +alt));
    return facts.keyResults[code];
  }

  // Whether the Pause key holds the game.
  paused() {
    return Boolean(this.module._web_paused());
  }

  // How the game stands, as its state has it: {how, level, hits, health}, `how` the name of its
  // ending ("none" while it is on, or when it ended otherwise than by its end screens).
  end() {
    const [how, level, hits, health] = new Int32Array(this.module.HEAP32.buffer,
      this.module._web_game_end(), 4);
    return {how: facts.gameEnds[how], level, hits, health};
  }

  // The arcade controls' keys: a key going down, by its place (KeyboardEvent.code) and name
  // (KeyboardEvent.key), whether it is the browser's repeat, and the modifiers held; a KeyResult.
  keyDown(place, name, repeat, shift, ctrl, alt) {
    const code = withText(this.module, place, (placeText) => withText(this.module, name,
      (text) => this.module._web_key_down(placeText, text, +repeat, +shift, +ctrl, +alt)));
    return facts.keyResults[code];
  }

  keyUp(place, name) {
    withText(this.module, place, (placeText) => withText(this.module, name,
      (text) => this.module._web_key_up(placeText, text)));
  }

  // One of the page's own controls, numbered `holder`, holding the controls whose keys (as
  // facts.controls names them) are `keys`, an array, or letting them go; holding gives a
  // KeyResult.
  controlDown(holder, keys) {
    return facts.keyResults[withText(this.module, keys.join(""),
      (text) => this.module._web_control_down(holder, text))];
  }

  controlUp(holder, keys) {
    withText(this.module, keys.join(""), (text) => this.module._web_control_up(holder, text));
  }

  // The canvas lost the keyboard: its keys held repeat no more until they are down again.
  releaseKeys() {
    this.module._web_release_keys();
  }

  // A click at (x, y) of the error dialog's face.
  dialogClick(x, y) {
    this.module._web_dialog_click(x, y);
  }

  // Moves to the next screen mode; whether it is a full screen.
  nextScreenMode() {
    return Boolean(this.module._web_next_screen_mode());
  }

  leftFullScreen() {
    this.module._web_left_full_screen();
  }

  // Where the picture goes in an area of the given size in the present screen mode.
  placePicture(width, height, areaWidth, areaHeight) {
    return placed(this.module, this.module._web_place_picture(width, height, areaWidth,
      areaHeight));
  }

  // Ends the program as closing the desktop's window would.
  close() {
    this.module._web_close();
  }

  paceSlower() {
    this.module._web_pace_slower();
  }

  paceFaster() {
    this.module._web_pace_faster();
  }

  paceNotice() {
    return this.module.UTF8ToString(this.module._web_pace_notice());
  }

  framesBegun() {
    return this.module._web_frames_begun();
  }

  // What is wrong with the recording at `path` in the working folder, or "" when it plays.
  checkRecording(path) {
    return withText(this.module, path,
      (text) => this.module.UTF8ToString(this.module._web_check_recording(text)));
  }

  // The recording of the game so far, whole, as text.
  recording() {
    return this.module.UTF8ToString(this.module._web_recording());
  }

  // The next `count` samples (0 to facts.soundAhead) of the game's live sound, as the audio
  // worklet plays them: floats of -1 to 1, each exactly a 16-bit sample.
  soundSamples(count) {
    const at = this.module._web_sound_samples(count);
    return Float32Array.from(new Int16Array(this.module.HEAP16.buffer, at, count),
      (sample) => sample / 32768);
  }

  // Mutes the live sound, dropping what it held, or unmutes it: muted while the page's audio does
  // not play, as it starts.
  setSoundMuted(muted) {
    this.module._web_set_sound_muted(+muted);
  }

  // The soundtrack of the game so far, a WAV file's bytes, as ailen-replay --soundtrack writes
  // it for the game's recording. Throws what went wrong.
  soundtrack() {
    const problem = withText(this.module, SOUNDTRACK_FILE,
      (text) => this.module.UTF8ToString(this.module._web_write_soundtrack(text)));
    try {
      if (problem) throw new Error(`The soundtrack cannot be saved: ${problem}.`);
      return this.module.FS.readFile(SOUNDTRACK_FILE);
    } finally {
      const {FS} = this.module;
      if (FS.analyzePath(SOUNDTRACK_FILE).exists) FS.unlink(SOUNDTRACK_FILE);
    }
  }
}

// Where a picture of width x height goes at the largest whole-number scale that fits an area of
// areaWidth x areaHeight, centred, as the platform places it: {x, y, width, height}, or null
// before any module is ready.
export function placeAtWholeScale(width, height, areaWidth, areaHeight) {
  if (!latest) return null;
  return placed(latest, latest._web_place_at_whole_scale(width, height, areaWidth, areaHeight));
}
