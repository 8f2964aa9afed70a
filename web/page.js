// The page around the game: loads the pictures, starts the game (played, or watching a recording
// from a link or a file), hands it the canvas's keys and the presses of the touch controls and
// gamepads, and shows what the game hands back: pictures, the run-time error dialog, and the end.
import {fitPicture} from "./fit.js";
import {isPageKey, keepKeysWithGame} from "./focus.js";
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
const pausedNotice = document.getElementById("paused");
const status = document.getElementById("status");
const linkField = document.getElementById("link");
const pace = document.getElementById("pace");
const byId = (ids) => ids.map((id) => document.getElementById(id));
const downloadButtons = byId(["download", "download-at-end"]);
const copyButtons = byId(["copy-link", "copy-link-at-end"]);
const shareButtons = byId(["share", "share-at-end"]);
const recordingButtons = [...downloadButtons, ...copyButtons, ...shareButtons];
// What only the end offers: Play again's companions, for a game that has a recording.
const atEnd = byId(["download-at-end", "copy-link-at-end", "share-at-end", "save-soundtrack"]);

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

// The status line, one message at a time, of one `kind`: "note", what the page says of the
// moment, which the next game, watch, link or use of a control replaces; "error", which stays
// until then too, never replaced by what the game does meanwhile; "game", what holds for the
// game shown (a watch), until the next game or its end; "device", what a gamepad's arrival says,
// which a game's start leaves in place.
function say(message, kind = "note") {
  status.textContent = message;
  status.dataset.kind = kind;
}

// What a game's start says: a device's news stays unless there is something new to say.
function sayAtStart(message) {
  if (message) say(message, "game"); else if (status.dataset.kind !== "device") say("");
}

const plural = (count, word) => count === 1 ? `1 ${word}` : `${count} ${word}s`;

// How the game ended, as the game's state had it at its end.
function endLine({how, level, hits, health}) {
  if (how === "win") return `You beat the game: all ${facts.levels} levels won!`;
  const figures = `level ${level} with ${plural(hits, "hit")} and ${health} health`;
  if (how === "gameOver") return `Game over at ${figures}.`;
  return level > 0 ? `The game ended at ${figures}.` : "The game has ended.";
}

function showEnd(message, withRecording) {
  endedText.textContent = message;
  playAgain.textContent = withRecording ? "Play again" : "Play a game";
  for (const button of atEnd) button.hidden = !withRecording;
  if (!navigator.share) shareButtons[1].hidden = true;
  ended.hidden = false;
  pausedNotice.hidden = true;
  playAgain.focus();
}

// The element that has the keys: the game's canvas, or Play again once the game has ended.
const keysHome = () => ended.hidden ? screen : playAgain;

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
    const end = ended?.end();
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
    // What the ended game's moment said is over; an error still waits for the next action.
    if (["note", "game"].includes(status.dataset.kind)) say("");
    showEnd(end ? endLine(end) : "The game has ended.", true);
  },
};

// The game's screen, its keys in the help, and the controls' keys (touch.js), as the game has
// them, set before the page's first layout.
screen.width = facts.screen.width;
screen.height = facts.screen.height;
for (const [side, size] of [["width", facts.screen.width], ["height", facts.screen.height]]) {
  document.documentElement.style.setProperty(`--screen-${side}`, `${size}px`);
}
for (const key of document.querySelectorAll("kbd[data-control]")) {
  key.textContent = facts.controls[key.dataset.control];
}
for (const key of document.querySelectorAll("kbd[data-command]")) {
  key.textContent = facts.commandKeys[key.dataset.command];
}
for (const button of document.querySelectorAll("button[data-command]")) {
  button.title = facts.commandKeys[button.dataset.command];
}
for (const figure of document.querySelectorAll("[data-fact]")) {
  figure.textContent = facts[figure.dataset.fact];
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
  pausedNotice.hidden = true;
  linkField.hidden = true;
  sayAtStart(watched ? "Watching a recording: your keys steer nothing." : "");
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
  say(message, "error");
  if (!game) showEnd("Nothing is playing.", false);
}

// Runs the page's starts one after another, each after the one before has started or failed.
let starting = Promise.resolve();
function queue(run) {
  starting = starting.then(run).catch((error) => {
    if (error instanceof Refusal) {
      refuse(error.message);
    } else {
      say(`The game could not start: ${error}`, "error");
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

// On a touch device the picture's row (or column, on its side) is as large as the picture, so
// that the controls take the rest: the scale comes from all the room there is, and the picture is
// then placed in its own row.
function placeScreen() {
  if (touch) {
    main.classList.add("measuring");
    const placed = fitPicture(screenArea, stage, screen.width, screen.height);
    main.classList.remove("measuring");
    if (!placed) return;
    // Whole CSS pixels, at least the picture's device pixels, so it keeps its scale there.
    main.style.setProperty("--picture-width", `${Math.ceil(placed.width)}px`);
    main.style.setProperty("--picture-height", `${Math.ceil(placed.height)}px`);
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
      main.requestFullscreen().catch(() => say("This browser keeps the page out of full screen.",
        "error"));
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
// Any part of the touch layout that grows or shrinks (a message, the link) changes the room left.
if (touch) {
  const observer = new ResizeObserver(placeScreen);
  for (const part of main.children) observer.observe(part);
}

// What the page does after a key the game has taken; the KeyResult.
function afterKey(result) {
  if (result === KeyResult.toggleFullScreen) nextScreenMode();
  if (result === KeyResult.paceChanged) showPace();
  showPause();
  return result;
}

// "Paused" over the picture while the Pause key holds the game, as the game has it.
function showPause() {
  pausedNotice.hidden = !game?.paused();
}

// A key of the page's own controls, by its KeyboardEvent.key name, pressed once. At the end,
// Enter from a touch control or a gamepad's Start plays again, as the keyboard's Enter does on
// Play again.
function pressKey(key) {
  if (game) afterKey(game.key(key, false, false, false));
  else if (key === "Enter" && !ended.hidden) playAgain.click();
}

// Keys that one of the page's own controls holds, or lets go (held_keys.js).
function holdKeys(holder, keys, down) {
  if (!game) return;
  if (down) afterKey(game.controlDown(holder, keys)); else game.controlUp(holder, keys);
}

keepKeysWithGame(keysHome);
setUpKeyboard(screen, () => game, afterKey, isPageKey);
const sound = setUpSound(document.getElementById("sound"), (message) => say(message, "device"));
setUpTouchControls(pressKey, holdKeys);
setUpGamepads(pressKey, holdKeys, (message) => say(message, "device"));

dialogFace.addEventListener("mouseup", (event) => {
  if (!game) return;
  const box = dialogFace.getBoundingClientRect();
  game.dialogClick(Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top));
  screen.focus();
});
// A click on the picture gives the game the keys (focus.js keeps them where they are).
stage.addEventListener("mousedown", (event) => {
  if (!(event.target instanceof HTMLButtonElement)) screen.focus();
});
// Each use of a control is the player's next action: what the page said of the moment before is
// over.
document.addEventListener("click", (event) => {
  if (event.target.closest("button") && ["note", "error"].includes(status.dataset.kind)) say("");
}, {capture: true});

document.getElementById("full-screen").addEventListener("click", nextScreenMode);
if (touch && !document.fullscreenEnabled) document.getElementById("full-screen").hidden = true;
for (const [id, step] of [["slower", "paceSlower"], ["faster", "paceFaster"]]) {
  document.getElementById(id).addEventListener("click", () => {
    if (!game) return;
    game[step]();
    showPace();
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
    say(error.message, "error");
  }
});

for (const button of downloadButtons) {
  button.addEventListener("click", () => {
    const recording = recordingShown();
    if (recording) download(recording);
  });
}
// Shows the link to the game whole in its field, which grows to it (up to its limit), selected
// for copying there; the keys stay with the game.
function showLink(link) {
  linkField.value = link;
  linkField.hidden = false;
  linkField.style.height = "auto";
  const border = linkField.offsetHeight - linkField.clientHeight;
  linkField.style.height = `${linkField.scrollHeight + border}px`;
  linkField.setSelectionRange(0, link.length);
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
      say(error instanceof Refusal ? error.message : failed, "error");
    }
  });
}

for (const button of copyButtons) {
  passesTheLink(button, async (link) => {
    showLink(link);
    // A browser may refuse the clipboard (an address that is not secure, a denied permission):
    // the link then waits, selected, in its field.
    await navigator.clipboard.writeText(link);
    say("The link to this game is copied.");
  }, "Copy the link from the field below.");
}
// The system's share sheet, where the browser has one, takes the link to any app.
shareButtons[0].hidden = !navigator.share;
const shareLink = (link) => navigator.share({url: link, title: document.title}).catch((error) => {
  // The player closed the sheet, or the system had nowhere to share to: nothing went wrong.
  if (error.name === "AbortError") return;
  showLink(link);
  throw error;
});
for (const button of shareButtons) {
  passesTheLink(button, shareLink, "The link could not be shared: copy it from the field below.");
}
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
