// The game's sound in the page: the game's live samples played through an audio worklet
// (sound_worklet.js), which tells the page as it plays them, so that the page asks the game for
// just enough to stay facts.soundAhead samples ahead; and the Sound button, remembered between
// visits, on unless the player has turned it off. Browsers let a page's audio start only at a
// gesture of the player's: the first key, click or touch starts it.
import {facts} from "./game.js";
import {PROCESSOR} from "./sound_worklet.js";

const WORKLET = "sound_worklet.js";
// Where the page remembers the button: "off" once the player has turned it off.
const STORAGE_KEY = "ailen sound";
// The events at which a browser lets a page start its audio.
const GESTURES = ["keydown", "mousedown", "pointerup", "touchend"];

function remembered() {
  try {
    return localStorage.getItem(STORAGE_KEY) !== "off";
  } catch {
    return true;  // a browser that keeps nothing for the page: on, as for a first visit
  }
}

function remember(on) {
  try {
    localStorage.setItem(STORAGE_KEY, on ? "on" : "off");
  } catch {
    // The button holds for this visit.
  }
}

// Sets up the Sound button; `say` tells the player a problem. Returns {play(game)}, the Game
// whose sound plays from then on, and {toggle()}, which turns the sound as the button does and
// says whether it is on afterwards (the mute key's).
export function setUpSound(button, say) {
  let on = remembered();
  let context = null;  // the AudioContext, from the first gesture with the sound on
  let node = null;  // the worklet's node, once its module has loaded
  let source = null;  // the Game whose sound plays
  let posted = 0;  // samples posted to the worklet

  const playing = () => on && node !== null && context.state === "running";
  // The game's live sound is muted while nothing plays it, so that nothing it heard meanwhile
  // sounds late.
  const muteUnlessPlaying = () => source?.setSoundMuted(!playing());

  function topUp(played) {
    const count = facts.soundAhead - (posted - played);
    if (count <= 0 || source === null || !playing()) return;
    const samples = source.soundSamples(count);
    node.port.postMessage(samples, [samples.buffer]);
    posted += count;
  }

  async function loadWorklet() {
    await context.audioWorklet.addModule(WORKLET);
    node = new AudioWorkletNode(context, PROCESSOR, {numberOfInputs: 0, outputChannelCount: [1]});
    node.port.onmessage = ({data: played}) => topUp(played);
    node.connect(context.destination);
    muteUnlessPlaying();
  }

  async function start() {
    try {
      if (context === null) {
        context = new AudioContext({sampleRate: facts.sampleRate});
        context.addEventListener("statechange", muteUnlessPlaying);
        await loadWorklet();
      }
      await context.resume();
      // Turned off again meanwhile.
      if (!on) context.suspend();
    } catch (error) {
      // No Web Audio, or no worklet for a page that is not served securely.
      button.disabled = true;
      say(`This browser plays no sound for the page: ${error.message}`);
    }
    muteUnlessPlaying();
  }

  function stop() {
    muteUnlessPlaying();
    if (node) node.port.postMessage("clear");
    context?.suspend();
  }

  function show() {
    button.setAttribute("aria-pressed", String(on));
  }

  function toggle() {
    if (button.disabled) return false;
    on = !on;
    remember(on);
    show();
    if (on) start(); else stop();
    return on;
  }

  button.addEventListener("click", toggle);
  for (const gesture of GESTURES) {
    window.addEventListener(gesture, () => {
      if (on && !button.disabled && context?.state !== "running") start();
    }, {capture: true});
  }
  show();

  return {
    toggle,
    play(game) {
      source?.setSoundMuted(true);
      source = game;
      muteUnlessPlaying();
    },
  };
}
