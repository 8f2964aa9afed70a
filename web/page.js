// The page around the game: loads the pictures, starts the game (played, or watching a recording
// from a link or a file), hands it the canvas's keys and the presses of the touch controls and
// gamepads, and shows what the game hands back: pictures, the run-time error dialog, and the end.
import {fitPicture} from "./fit.js";
import {Game, KeyResult, facts} from "./game.js";
import {setUpGamepads} from "./gamepad.js";
import {setUpKeyboard} from "./keyboard.js";
import {
  Refusal, download, isLink, linkTo, recordingFromFile, recordingFromLink, saveFile,
} from "./recordings.js";
import {setUpSound} from "./sound.js";
import {setUpTouchControls} from "./touch.js";

// Where a recording to watch goes in the game's working folder.
const WATCHED_FILE = "watched.txt";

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
const share = document.getElementById("share");
const recordingButtons = ["download", "download-at-end", "copy-link", "share"]
  .map((id) => document.getElementById(id));

let game = null;  // the running Game; null before it is ready and after the end
// The recording of the game shown: a function that gives its bytes, or null before any game.
let recordingOfGame = null;
// While the page ends a game to start another: what then goes on instead of the end notice.
let onGameEnded = null;
// The game that has ended, whose soundtrack the end screen saves; null while one plays.
let endedGame = null;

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
  document.getElementById("save-soundtrack").hidden = !withRecording;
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
  // The mute key: the Sound button turned.
  switchSound() {
    return sound.toggle();
  },
  programEnded() {
    const ended = game;
    game = null;
    endedGame = ended;
    if (recordingOfGame?.game === ended) {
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

// The game's screen, its keys in the help, and the controls' keys (touch.js), as the game has
// them, set before the page's first layout.
screen.width = facts.screen.width;
screen.height = facts.screen.height;
for (const [side, size] of [["width", facts.screen.width], ["height", facts.screen.height]]) {
  document.documentElement.style.setProperty(`--screen-${side}`, `${size}px`);
}
for (const key of document.querySelectorAll("#keys-help kbd[data-control]")) {
  key.textContent = facts.controls[key.dataset.control];
}

// One picture's bytes, or null when it is missing or its download fails (a dropped connection, a
// redirect the policy blocks): the game reports it when it draws it, as on the desktop.
async function downloadPicture(name) {
  try {
    const response = await fetch(name);
    return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
  } catch {
    return null;
  }
}

// The pictures `have` (a Map by name) and those it lacks that download now. The first game's
// downloads begin with the page.
async function withPictures(have) {
  const names = facts.pictures.filter((name) => !have.has(name));
  const loaded = await Promise.all(names.map(downloadPicture));
  const pictures = new Map(have);
  for (const [i, name] of names.entries()) if (loaded[i]) pictures.set(name, loaded[i]);
  return pictures;
}
let pictures = withPictures(new Map());

// A game with the pictures in its working folder. Any module places the picture on a touch
// device, so the first one ready places it at once.
async function createGame() {
  const [created, files] = await Promise.all([Game.create(page), pictures]);
  for (const [name, bytes] of files) created.writeFile(name, bytes);
  // The next game asks again for a picture this one lacks.
  if (files.size < facts.pictures.length) pictures = withPictures(files);
  placeScreen();
  return created;
}

// The seed of the page's `seed=` query, for games that must meet the same aliens; none plays as
// ever, seeded from the clock.
const seed = new URLSearchParams(location.search).get("seed");

// Ends the running game, if any, and waits for its end.
function endGame() {
  if (!game) return Promise.resolve();
  return new Promise((resolve) => {
    onGameEnded = resolve;
    game.close();
  });
}

function recordingOf(played) {
  const live = () => new TextEncoder().encode(played.recording());
  live.game = played;
  return live;
}

// Starts a game: played when `watched` is null, else watching that recording, which `source`
// names in a refusal. A recording the game refuses plays nothing and leaves the running game on.
async function start(watched = null, source = "") {
  const created = await createGame();
  if (watched) {
    created.writeFile(WATCHED_FILE, watched);
    const problem = created.checkRecording(WATCHED_FILE);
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
  game = created;
  endedGame = null;
  sound.play(created);
  window.ailenGame = created.module;  // for measurements, and a look from the browser's console
  recordingOfGame = watched ? () => watched : recordingOf(created);
  for (const button of recordingButtons) button.disabled = false;
  created.start(watched ? [facts.watchOption, WATCHED_FILE] :
    seed === null ? [] : [facts.seedOption, seed]);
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
  if (game) pace.textContent = game.paceNotice();
}

function placeScreen() {
  if (touch) {
    fitPicture(screenArea, stage, screen.width, screen.height);
    return;
  }
  if (!game) return;
  const area = document.fullscreenElement === stage ? stage.getBoundingClientRect() : null;
  const {x, y, width, height} = game.placePicture(screen.width, screen.height,
    area ? Math.floor(area.width) : screen.width, area ? Math.floor(area.height) : screen.height);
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
  const fullScreen = game.nextScreenMode();
  if (fullScreen && document.fullscreenElement !== stage) {
    stage.requestFullscreen().catch(() => {
      game?.leftFullScreen();
      placeScreen();
    });
  } else if (!fullScreen && document.fullscreenElement) {
    document.exitFullscreen();
  }
  placeScreen();
}

document.addEventListener("fullscreenchange", () => {
  if (!document.fullscreenElement && game && !touch) game.leftFullScreen();
  placeScreen();
});
window.addEventListener("resize", placeScreen);
if (touch) new ResizeObserver(placeScreen).observe(screenArea);

// What the page does after a key the game has taken; the KeyResult.
function afterKey(result) {
  if (result === KeyResult.toggleFullScreen) nextScreenMode();
  if (result === KeyResult.paceChanged) showPace();
  return result;
}

// A key of the page's own controls, by its KeyboardEvent.key name, pressed once.
function pressKey(key) {
  if (game) afterKey(game.key(key, false, false, false));
}

// Keys that one of the page's own controls holds, or lets go (held_keys.js).
function holdKeys(holder, keys, down) {
  if (!game) return;
  if (down) afterKey(game.controlDown(holder, keys)); else game.controlUp(holder, keys);
}

setUpKeyboard(screen, () => game, afterKey);
const sound = setUpSound(document.getElementById("sound"), say);
setUpTouchControls(pressKey, holdKeys);
setUpGamepads(pressKey, holdKeys, say);

dialogFace.addEventListener("mouseup", (event) => {
  if (!game) return;
  const box = dialogFace.getBoundingClientRect();
  game.dialogClick(Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top));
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
for (const [id, step] of [["slower", "paceSlower"], ["faster", "paceFaster"]]) {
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

document.getElementById("save-soundtrack").addEventListener("click", () => {
  try {
    saveFile(endedGame.soundtrack(), "audio/wav", "wav");
  } catch (error) {
    say(error.message);
  }
});

for (const button of recordingButtons.slice(0, 2)) {
  button.addEventListener("click", () => {
    const recording = recordingShown();
    if (recording) download(recording);
  });
}
// Shows the link to the game in its field, selected for copying.
function showLink(link) {
  linkField.value = link;
  linkField.hidden = false;
  linkField.focus();
  linkField.select();
}

// A button that hands the link to the game shown to `pass`; a link the page refuses, or a failed
// `pass`, is said (`failed`), the link then waiting in its field where there is one.
function passesTheLink(button, pass, failed) {
  button.addEventListener("click", async () => {
    const recording = recordingShown();
    if (!recording) return;
    try {
      await pass(await linkTo(recording));
    } catch (error) {
      say(error instanceof Refusal ? error.message : failed);
    }
  });
}

passesTheLink(document.getElementById("copy-link"), async (link) => {
  showLink(link);
  // A browser may refuse the clipboard (an address that is not secure, a denied permission):
  // the link then waits, selected, in its field.
  await navigator.clipboard.writeText(link);
  say("The link to this game is copied.");
}, "Copy the link from the field below.");
// The system's share sheet, where the browser has one, takes the link to any app.
share.hidden = !navigator.share;
passesTheLink(share, (link) => navigator.share({url: link, title: document.title}).catch(
  (error) => {
    // The player closed the sheet, or the system had nowhere to share to: nothing went wrong.
    if (error.name === "AbortError") return;
    showLink(link);
    throw error;
  }), "The link could not be shared: copy it from the field below.");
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
