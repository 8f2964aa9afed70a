// What the page's own controls hold (the touch pad and buttons, a gamepad's d-pad, stick and
// buttons), turned into key presses as a held key gives them: the keys of a direction, pressed at
// once and then repeated, and a change of what is held pressing the new keys at once.
import {facts} from "./game.js";

// A held control repeats as a held key does on the desktops' defaults: GNOME and Windows wait
// about half a second, then repeat about 30 times a second (GNOME 500 ms and every 30 ms,
// Windows' default delay 500 ms and rate of about 30 a second; X's own default is 660 ms and 25).
export const REPEAT_DELAY_MS = 500;
const REPEAT_INTERVAL_MS = 33;
// The eight directions, clockwise from the right, as the keys each one presses.
const DIRECTIONS = [["right"], ["down", "right"], ["down"], ["down", "left"], ["left"],
  ["up", "left"], ["up"], ["up", "right"]].map((controls) => controls.map((control) =>
  facts.controls[control]));

// The keys of the direction from a middle to (dx, dy), y growing downwards, in eighths.
export function keysToward(dx, dy) {
  const eighth = Math.round(Math.atan2(dy, dx) / (Math.PI / 4));
  return DIRECTIONS[(eighth + 8) % 8];
}

// Presses `keys` now and, until the function returned is called, again after the delay at the
// repeat rate.
export function repeating(keys, press) {
  const pressAll = () => keys.forEach(press);
  pressAll();
  let repeat = 0;
  const wait = setTimeout(() => {
    repeat = setInterval(pressAll, REPEAT_INTERVAL_MS);
  }, REPEAT_DELAY_MS);
  return () => {
    clearTimeout(wait);
    clearInterval(repeat);
  };
}

// Presses `keys` once; the function returned has nothing to stop.
export function once(keys, press) {
  keys.forEach(press);
  return () => {};
}

// What one control holds, told with each look at it: `start(keys)` presses the keys it newly
// holds and returns what stops their repeat; `mark(keys)` shows them held. The function returned
// takes the keys held now ([] for none); only a change presses anything.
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
