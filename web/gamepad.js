// Gamepads, by the Gamepad API's standard mapping: the d-pad and the left stick move, the bottom
// and left face buttons fire, Start is Enter and Select (Back) is Pause. They hand the game the
// keys the keyboard's keys would, held and repeated by the game as the touch controls' are, so the
// game and its recordings cannot tell them apart. Any number of gamepads
// play at once, each with its own held keys.
import {facts} from "./game.js";
import {heldKeys, holding, keysToward, once} from "./held_keys.js";

// The standard mapping's buttons and axes that the game uses.
const DPAD = {up: 12, down: 13, left: 14, right: 15};
const FIRE_BUTTONS = [0, 2];
const START = 9;
const SELECT = 8;
const STICK_X = 0;
const STICK_Y = 1;
// The browser's names of the keys that Start and Select give, as the keyboard's give them.
const ENTER = "Enter";
const PAUSE = "Pause";
// How far the left stick must lean, as a share of its reach, before it moves the ship. A stick at
// rest seldom reads 0: a worn or cheap one rests up to a fifth of its reach off the middle, and a
// thumb resting on it wobbles. XInput's advice for the left stick is 7849 of 32767, about 0.24;
// the stick's direction then comes in eighths, as the touch pad's does.
const STICK_DEAD_ZONE = 0.25;

const pressed = (gamepad, button) => Boolean(gamepad.buttons[button]?.pressed);

// The keys of the way a gamepad points: the d-pad, when pressed, decides over the stick.
function directionKeys(gamepad) {
  const dx = pressed(gamepad, DPAD.right) - pressed(gamepad, DPAD.left);
  const dy = pressed(gamepad, DPAD.down) - pressed(gamepad, DPAD.up);
  if (dx || dy) return keysToward(dx, dy);
  const x = gamepad.axes[STICK_X] ?? 0;
  const y = gamepad.axes[STICK_Y] ?? 0;
  return Math.hypot(x, y) < STICK_DEAD_ZONE ? [] : keysToward(x, y);
}

// A gamepad's controls: the keys each holds at a look, and whether they are held. Moving and fire
// repeat while held, as their keys do; Start and Select act once a press, since a repeated Pause
// would end the pause it began.
const PAD_CONTROLS = [
  [directionKeys, true],
  [(gamepad) => FIRE_BUTTONS.some((button) => pressed(gamepad, button)) ?
    [facts.controls.fire] : [], true],
  [(gamepad) => pressed(gamepad, START) ? [ENTER] : [], false],
  [(gamepad) => pressed(gamepad, SELECT) ? [PAUSE] : [], false],
];

// One gamepad's held keys, told what it holds at each look.
class Pad {
  constructor(press, hold) {
    this.controls = PAD_CONTROLS.map(([keysHeld, held]) =>
      [keysHeld, heldKeys(held ? holding(hold) : (keys) => once(keys, press))]);
  }

  look(gamepad) {
    for (const [keysHeld, hold] of this.controls) hold(keysHeld(gamepad));
  }

  // Holds nothing: a gamepad gone, or the page hidden, must leave no key repeating.
  release() {
    for (const [, hold] of this.controls) hold([]);
  }
}

// `press(key)` hands one key to the game, `hold(holder, keys, down)` holds keys in the game or
// lets them go (held_keys.js); `say(message)` tells the player.
export function setUpGamepads(press, hold, say) {
  // A page that is not a secure context has no gamepads.
  if (!navigator.getGamepads) return;
  const pads = new Map();  // the connected ones, by the gamepad's index
  // Every gamepad's, by its index: one connected again holds as the same holders as before.
  const padAt = new Map();
  let polling = false;

  // A look at every gamepad once an animation frame, while any is connected: the Gamepad API
  // reports no presses, only the state of each gamepad when asked.
  const poll = () => {
    const gamepads = navigator.getGamepads();
    // One missing before its disconnection is told holds nothing meanwhile.
    for (const [index, pad] of pads) {
      const gamepad = gamepads[index];
      if (gamepad?.connected) pad.look(gamepad); else pad.release();
    }
    polling = pads.size > 0;
    if (polling) requestAnimationFrame(poll);
  };

  addEventListener("gamepadconnected", ({gamepad}) => {
    pads.get(gamepad.index)?.release();
    // Other mappings put the buttons anywhere: such a gamepad would press keys at random.
    if (gamepad.mapping !== "standard") {
      pads.delete(gamepad.index);
      say(`A gamepad is connected (${gamepad.id}), but this browser does not know its ` +
        "buttons, so it plays nothing.");
      return;
    }
    if (!padAt.has(gamepad.index)) padAt.set(gamepad.index, new Pad(press, hold));
    pads.set(gamepad.index, padAt.get(gamepad.index));
    say(`A gamepad is connected (${gamepad.id}): the d-pad or the left stick moves, the bottom ` +
      "or left button fires, Start is Enter and Select is Pause.");
    if (!polling) {
      polling = true;
      requestAnimationFrame(poll);
    }
  });
  addEventListener("gamepaddisconnected", ({gamepad}) => {
    pads.get(gamepad.index)?.release();
    pads.delete(gamepad.index);
  });
  // A hidden page gets no animation frames to look again: what was held stops repeating, and is
  // pressed anew when the page shows again with it still held.
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) for (const pad of pads.values()) pad.release();
  });
}
