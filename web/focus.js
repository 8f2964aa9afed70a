// The keyboard belongs to the game. A page control that has been used hands the keys back, so
// that the Enter or Space the player means for the game never presses that control again; a
// field keeps the keys typed into it from the game until Escape hands them back; Tab goes from
// the game to the page's controls, one after another, as the browser moves the focus.

// The elements that take keys of their own: a click there keeps them.
const FIELDS = "textarea, input, select";

// Whether a key pressed on the game's canvas is the page's rather than the game's.
export function isPageKey(event) {
  return event.key === "Tab" && !event.ctrlKey && !event.altKey && !event.metaKey;
}

// `home()` is the element that has the keys: the game's canvas while a game is on.
export function keepKeysWithGame(home) {
  const giveBack = () => home().focus({preventScroll: true});
  // A click elsewhere than a field (the picture, the text) leaves the keys where they are.
  document.addEventListener("mousedown", (event) => {
    if (!event.target.closest(`button, ${FIELDS}`)) event.preventDefault();
  });
  // After its own work (its listeners come first), a control hands the keys back, whether a
  // pointer, a touch or a key pressed it.
  document.addEventListener("click", (event) => {
    if (event.target.closest("button")) giveBack();
  });
  document.addEventListener("keydown", (event) => {
    if (event.key !== "Escape" || event.target === home()) return;
    if (event.target.closest(`button, ${FIELDS}`)) {
      event.preventDefault();
      giveBack();
    }
  });
}
