// The page around the game: loads the pictures, starts the game (played, or watching a recording
// from a link or a file), hands it the canvas's keys and the touch controls' presses, and shows
// what the game hands back: pictures, the run-time error dialog, and the end.
import {fitPicture} from "./fit.js";
import {
  Refusal, download, isLink, linkTo, recordingFromFile, recordingFromLink,
} from "./recordings.js";
import {setUpTouchControls} from "./touch.js";

// The game reads these ten pictures from its working folder; the page puts them there.
const PICTURES = ["ailen.png", "alienexp.png", "shot.png", "shot2.png", "beam1.png",
  "beam2.png", "beam3.png", "beam4.png", "beam5.png", "beam6.png"];
// Where a recording to watch goes in the game's working folder.
const WATCHED_FILE = "watched.txt";
// What web_key tells the page to do after a key.
const LEAVE_TO_BROWSER = 0;
const TOGGLE_FULL_SCREEN = 2;
const PACE_CHANGED = 3;

const touch = document.documentElement.classList.contains("touch");
const main = document.querySelector("main");
const screenArea = document.getElementById("screen-area");
const stage = document.getElementById("stage");
const screen = document.getElementById("screen");
const dialog = document.getElementById("dialog");
const dialogTitle = document.getElementById("dialog-title");
const dialogFace = document.getElementById("dialog-face");
const ended = document.getElementById("ended");
const endedText = document.getElementById("ended-text");
const playAgain = document.getElementById("play-again");
const status = document.getElementById("status");
const linkField = document.getElementById("link");
const pace = document.getElementById("pace");
const recordingButtons = ["download", "download-at-end", "copy-link"]
  .map((id) => document.getElementById(id));

let game = null;  // the running module; null before it is ready and after the end
// The recording of the game shown: a function that gives its bytes, or null before any game.
let recordingOfGame = null;
// While the page ends a game to start another: what then goes on instead of the end notice.
let onGameEnded = null;

// `rgba` is a view of the game's memory, valid only during the call: putImageData copies it.
function paint(canvas, rgba, width, height) {
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
  canvas.getContext("2d", {alpha: false}).putImageData(new ImageData(pixels, width, height), 0, 0);
}

function say(message) {
  status.textContent = message;
}

function showEnd(message, withRecording) {
  endedText.textContent = message;
  playAgain.textContent = withRecording ? "Play again" : "Play a game";
  document.getElementById("download-at-end").hidden = !withRecording;
  ended.hidden = false;
  playAgain.focus();
}

// The calls the game makes into the page.
const page = {
  showPicture(rgba, width, height) {
    paint(screen, rgba, width, height);
  },
  showDialog(title, rgba, width, height) {
    dialogTitle.textContent = title;
    paint(dialogFace, rgba, width, height);
    dialog.hidden = false;
  },
  hideDialog() {
    dialog.hidden = true;
  },
  programEnded() {
    const module = game;
    game = null;
    if (recordingOfGame?.module === module) {
      // The game's last recording, whole, kept after the module is gone.
      const last = recordingOfGame();
      recordingOfGame = () => last;
    }
    if (onGameEnded) {
      onGameEnded();
      onGameEnded = null;
      return;
    }
    showEnd("The game has ended.", true);
  },
};

// A missing picture is left out: the game reports it when it draws it, as on the desktop.
const pictures = Promise.all(PICTURES.map(async (name) => {
  const response = await fetch(name);
  return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
})).then((loaded) => loaded.filter((entry) => entry !== null));

async function createGame() {
  const files = await pictures;
  return createAilen({
    page,
    preRun: [(instance) => {
      for (const [name, bytes] of files) instance.FS.writeFile(name, bytes);
    }],
  });
}

// A text for the game, in a buffer of its own (ccall would answer with a promise while the game
// sleeps, as it does nearly all the time); valid until the next call.
const TEXT_BUFFER_BYTES = 64;
const textBuffers = new WeakMap();
function textIn(module, text) {
  if (!textBuffers.has(module)) textBuffers.set(module, module._malloc(TEXT_BUFFER_BYTES));
  const buffer = textBuffers.get(module);
  module.stringToUTF8(text, buffer, TEXT_BUFFER_BYTES);
  return buffer;
}

// Ends the running game, if any, and waits for its end.
function endGame() {
  if (!game) return Promise.resolve();
  return new Promise((resolve) => {
    onGameEnded = resolve;
    game._web_close();
  });
}

function recordingOf(module) {
  const live = () => new TextEncoder().encode(module.UTF8ToString(module._web_recording()));
  live.module = module;
  return live;
}

// Starts a game: played when `watched` is null, else watching that recording, which `source`
// names in a refusal. A recording the game refuses plays nothing and leaves the running game on.
async function start(watched = null, source = "") {
  const module = await createGame();
  if (watched) {
    module.FS.writeFile(WATCHED_FILE, watched);
    const problem = module.UTF8ToString(module._web_check_recording(textIn(module, WATCHED_FILE)));
    if (problem) {
      refuse(`${source} cannot be played: ${problem}.`);
      return;
    }
  }
  await endGame();
  // Black, as the game's screen starts: nothing of the game before stays on it.
  screen.getContext("2d", {alpha: false}).fillRect(0, 0, screen.width, screen.height);
  ended.hidden = true;
  linkField.hidden = true;
  say(watched ? "Watching a recording: your keys steer nothing." : "");
  game = module;
  window.ailenGame = module;  // for measurements, and a look from the browser's console
  recordingOfGame = watched ? () => watched : recordingOf(module);
  for (const button of recordingButtons) button.disabled = false;
  module.callMain(watched ? ["--watch", WATCHED_FILE] : []);
  showPace();
  placeScreen();
  screen.focus();
}

function refuse(message) {
  say(message);
  if (!game) showEnd("Nothing is playing.", false);
}

// Runs the page's starts one after another, each after the one before has started or failed.
let starting = Promise.resolve();
function queue(run) {
  starting = starting.then(run).catch((error) => {
    if (error instanceof Refusal) {
      refuse(error.message);
    } else {
      say(`The game could not start: ${error}`);
    }
  });
}

// Watches the recording that `read()` gives, or says why it cannot: `source` names it.
function watch(read, source) {
  queue(async () => {
    let recording;
    try {
      recording = await read();
    } catch (error) {
      if (error instanceof Refusal) error.message = `${source} cannot be played: ${error.message}.`;
      throw error;
    }
    await start(recording, source);
  });
}

const watchLink = (address) => watch(() => recordingFromLink(address), "This link");
const watchFile = (file) => watch(() => recordingFromFile(file), file.name);

function showPace() {
  if (game) pace.textContent = game.UTF8ToString(game._web_pace_notice());
}

function placeScreen() {
  if (touch) {
    fitPicture(screenArea, stage, screen.width, screen.height);
    return;
  }
  if (!game) return;
  const area = document.fullscreenElement === stage ? stage.getBoundingClientRect() : null;
  const at = game._web_place_picture(screen.width, screen.height,
    area ? Math.floor(area.width) : screen.width, area ? Math.floor(area.height) : screen.height);
  const [x, y, width, height] = new Int32Array(game.HEAP32.buffer, at, 4);
  Object.assign(screen.style, {
    left: `${x}px`, top: `${y}px`, width: `${width}px`, height: `${height}px`,
  });
}

// Alt+Enter's cycle: centred one to one, largest whole-number scale, fit, stretched, window. A
// touch device has one full screen, with its controls, and the picture at its fitting scale.
function nextScreenMode() {
  if (touch) {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      main.requestFullscreen().catch(() => say("This browser keeps the page out of full screen."));
    }
    return;
  }
  if (!game) return;
  const fullScreen = game._web_next_screen_mode() === 1;
  if (fullScreen && document.fullscreenElement !== stage) {
    stage.requestFullscreen().catch(() => {
      game?._web_left_full_screen();
      placeScreen();
    });
  } else if (!fullScreen && document.fullscreenElement) {
    document.exitFullscreen();
  }
  placeScreen();
}

document.addEventListener("fullscreenchange", () => {
  if (!document.fullscreenElement && game && !touch) game._web_left_full_screen();
  placeScreen();
});
window.addEventListener("resize", placeScreen);
if (touch) new ResizeObserver(placeScreen).observe(screenArea);

// A key, by its KeyboardEvent.key name and the modifiers held; what the page does after it.
function pressKey(key, shift = false, ctrl = false, alt = false) {
  if (!game) return LEAVE_TO_BROWSER;
  const action = game._web_key(textIn(game, key), +shift, +ctrl, +alt);
  if (action === TOGGLE_FULL_SCREEN) nextScreenMode();
  if (action === PACE_CHANGED) showPace();
  return action;
}

screen.addEventListener("keydown", (event) => {
  const action = pressKey(event.key, event.shiftKey, event.ctrlKey, event.altKey);
  if (action !== LEAVE_TO_BROWSER) event.preventDefault();
});
setUpTouchControls((key) => pressKey(key));

dialogFace.addEventListener("mouseup", (event) => {
  if (!game) return;
  const box = dialogFace.getBoundingClientRect();
  game._web_dialog_click(Math.floor(event.clientX - box.left),
    Math.floor(event.clientY - box.top));
  screen.focus();
});
// Clicks keep the keys with the game.
stage.addEventListener("mousedown", (event) => {
  if (!(event.target instanceof HTMLButtonElement)) {
    event.preventDefault();
    screen.focus();
  }
});

document.getElementById("full-screen").addEventListener("click", () => {
  nextScreenMode();
  screen.focus();
});
if (touch && !document.fullscreenEnabled) document.getElementById("full-screen").hidden = true;
for (const [id, step] of [["slower", "_web_pace_slower"], ["faster", "_web_pace_faster"]]) {
  document.getElementById(id).addEventListener("click", () => {
    if (!game) return;
    game[step]();
    showPace();
    screen.focus();
  });
}
playAgain.addEventListener("click", () => {
  // The address no longer names what plays.
  if (isLink(location.href)) history.replaceState(null, "", location.href.split("#")[0]);
  queue(() => start());
});

// The recording of the game shown, or null (and the player told) while there is none yet: the
// game starts recording on the edge of the clock's second, up to a second after its start.
function recordingShown() {
  const recording = recordingOfGame?.();
  if (recording?.length) return recording;
  say("Nothing is recorded yet.");
  return null;
}

for (const button of recordingButtons.slice(0, 2)) {
  button.addEventListener("click", () => {
    const recording = recordingShown();
    if (recording) download(recording);
  });
}
document.getElementById("copy-link").addEventListener("click", async () => {
  const recording = recordingShown();
  if (!recording) return;
  try {
    const link = await linkTo(recording);
    linkField.value = link;
    linkField.hidden = false;
    linkField.focus();
    linkField.select();
    // A browser may refuse the clipboard (an address that is not secure, a denied permission):
    // the link then waits, selected, in its field.
    await navigator.clipboard.writeText(link);
    say("The link to this game is copied.");
  } catch (error) {
    say(error instanceof Refusal ? error.message : "Copy the link from the field below.");
  }
});
const fileInput = document.getElementById("recording-file");
document.getElementById("open").addEventListener("click", () => fileInput.click());
fileInput.addEventListener("change", () => {
  if (fileInput.files.length > 0) watchFile(fileInput.files[0]);
  fileInput.value = "";
});
window.addEventListener("hashchange", () => {
  if (isLink(location.href)) watchLink(location.href);
});

if (isLink(location.href)) {
  watchLink(location.href);
} else {
  queue(() => start());
}
