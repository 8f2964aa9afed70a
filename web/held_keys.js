// What the page's own controls hold (the touch pad and buttons, a gamepad's d-pad, stick and
// buttons): the keys of a direction, and a change of what is held pressing the new keys. The game
// holds and repeats them as it holds the keyboard's keys with the arcade controls (pressed at
// once, then about 30 times a second, each of several keys held), so the page has no repeat of
// its own.
import {facts} from "./game.js";

// The eight directions, clockwise from the right, as the keys each one presses.
const DIRECTIONS = [["right"], ["down", "right"], ["down"], ["down", "left"], ["left"],
  ["up", "left"], ["up"], ["up", "right"]].map((controls) => controls.map((control) =>
  facts.controls[control]));

// The keys of the direction from a middle to (dx, dy), y growing downwards, in eighths.
export function keysToward(dx, dy) {
  const eighth = Math.round(Math.atan2(dy, dx) / (Math.PI / 4));
  return DIRECTIONS[(eighth + 8) % 8];
}

// The game knows each holder of keys by a number of its own, so that two controls holding the
// same key each hold it until they let go. A holder is made once for each control of the page.
let holders = 0;

// A new holder, through `hold(holder, keys, down)`, which holds keys in the game or lets them go:
// the function returned holds `keys` and returns what lets them go. Keys held together repeat in
// step.
export function holding(hold) {
  const holder = holders++;
  return (keys) => {
    hold(holder, keys, true);
    return () => hold(holder, keys, false);
  };
}

// Presses `keys` once; the function returned has nothing to let go.
export function once(keys, press) {
  keys.forEach(press);
  return () => {};
}

// What one control holds, told with each look at it: `start(keys)` presses the keys it newly
// holds and returns what lets them go; `mark(keys)` shows them held. The function returned takes
// the keys held now ([] for none); only a change presses anything.
export function heldKeys(start, mark = () => {}) {
  let held = [];
  let stop = () => {};
  return (keys) => {
    if (keys.join() === held.join()) return;
    stop();
    held = keys;
    mark(keys);
    stop = keys.length > 0 ? start(keys) : () => {};
  };
}
