// The touch controls: a pad for up, down, left and right, Fire, Enter and Pause. Each hands the
// game the key the keyboard's key would, by its KeyboardEvent.key name, so the game and its
// recordings cannot tell the two apart: the game's controls take their keys from the game
// (data-control), Enter and Pause are the browser's names of those keys (data-key).
import {facts} from "./game.js";
import {heldKeys, holding, keysToward, once} from "./held_keys.js";

// The pad's still middle, as a share of its width: a thumb resting there moves nothing.
const DEAD_ZONE = 0.12;

// The keys for a touch at (x, y) on the pad: its direction from the pad's middle, in eighths.
function padKeys(pad, x, y) {
  const box = pad.getBoundingClientRect();
  const dx = x - (box.left + box.width / 2);
  const dy = y - (box.top + box.height / 2);
  return Math.hypot(dx, dy) < box.width * DEAD_ZONE ? [] : keysToward(dx, dy);
}

// Follows one pointer on `element` from its press to its release: `keysAt(event)` says which
// keys it holds as it moves, `start(keys)` presses them and returns what lets them go (see
// heldKeys); `mark(keys)` shows them held.
function follow(element, keysAt, start, mark) {
  let pointer = null;
  const change = heldKeys(start, mark);
  element.addEventListener("pointerdown", (event) => {
    // Keeps the focus (and the keyboard) with the game, and the browser from selecting.
    event.preventDefault();
    if (pointer !== null) return;
    pointer = event.pointerId;
    element.setPointerCapture(pointer);
    change(keysAt(event));
  });
  element.addEventListener("pointermove", (event) => {
    if (event.pointerId === pointer) change(keysAt(event));
  });
  const release = (event) => {
    if (event.pointerId !== pointer) return;
    pointer = null;
    change([]);
  };
  for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) {
    element.addEventListener(type, release);
  }
}

// `press(key)` hands one key to the game; `hold(holder, keys, down)` holds keys in the game or
// lets them go (held_keys.js).
export function setUpTouchControls(press, hold) {
  for (const button of document.querySelectorAll("button[data-control]")) {
    button.dataset.key = facts.controls[button.dataset.control];
  }
  const pad = document.getElementById("touch-pad");
  const padButtons = [...pad.querySelectorAll("button")];
  follow(pad, (event) => padKeys(pad, event.clientX, event.clientY), holding(hold), (keys) => {
    for (const button of padButtons) {
      button.classList.toggle("held", keys.includes(button.dataset.key));
    }
  });
  const buttons = [...document.querySelectorAll("#touch-buttons button")];
  for (const button of buttons) {
    const key = button.dataset.key;
    // Fire repeats while held, as its held key does; Enter and Pause act once a touch, since a
    // repeated Pause would end the pause it began.
    const start = button.dataset.control === "fire" ? holding(hold) : (keys) => once(keys, press);
    follow(button, () => [key], start, (keys) => button.classList.toggle("held", keys.length > 0));
  }
  // A press from the keyboard or an assistive technology (a click without a pointer): one key.
  for (const button of [...padButtons, ...buttons]) {
    button.addEventListener("click", (event) => {
      if (event.detail === 0) press(button.dataset.key);
    });
    button.addEventListener("contextmenu", (event) => event.preventDefault());
  }
}
