// The canvas's keyboard. With the arcade controls, the page's own (a launcher's, as the desktop's
// launchers start the game with them), each key goes down and up by its place
// (KeyboardEvent.code) and its name (KeyboardEvent.key), the browser's repeats marked as such:
// in play the game holds the controls by their place and repeats them at its own rate; at a
// prompt keys type what they type. The page's `controls=typed` query gives the typed keys
// instead: each press by its name alone, the browser's repeats typing again, as ailen without
// options takes its keys.
import {KeyResult} from "./game.js";

export const ARCADE_CONTROLS = new URLSearchParams(location.search).get("controls") !== "typed";

// `game()` is the running Game, or null; `afterKey(result)` does what the page does after a key
// and returns the KeyResult; `isPageKey(event)` says whether a key is the page's, never the game's.
export function setUpKeyboard(canvas, game, afterKey, isPageKey) {
  canvas.addEventListener("keydown", (event) => {
    const playing = game();
    if (!playing || isPageKey(event)) return;
    const modifiers = [event.shiftKey, event.ctrlKey, event.altKey];
    const result = afterKey(ARCADE_CONTROLS ?
      playing.keyDown(event.code, event.key, event.repeat, ...modifiers) :
      playing.key(event.key, ...modifiers));
    if (result !== KeyResult.leaveToBrowser) event.preventDefault();
  });
  if (!ARCADE_CONTROLS) return;
  canvas.addEventListener("keyup", (event) => game()?.keyUp(event.code, event.key));
  // Where the keys go elsewhere, their releases will not come here.
  const release = () => game()?.releaseKeys();
  canvas.addEventListener("blur", release);
  addEventListener("blur", release);
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) release();
  });
}
