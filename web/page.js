// The page around the game: loads the pictures, starts the game, hands it the canvas's keys, and
// shows what the game hands back: pictures, the run-time error dialog, and the end.
"use strict";

(() => {
  // The game reads these ten pictures from its working folder; the page puts them there.
  const PICTURES = ["ailen.png", "alienexp.png", "shot.png", "shot2.png", "beam1.png",
    "beam2.png", "beam3.png", "beam4.png", "beam5.png", "beam6.png"];
  // What web_key tells the page to do after a key.
  const LEAVE_TO_BROWSER = 0;
  const TOGGLE_FULL_SCREEN = 2;
  const PACE_CHANGED = 3;

  const stage = document.getElementById("stage");
  const screen = document.getElementById("screen");
  const dialog = document.getElementById("dialog");
  const dialogTitle = document.getElementById("dialog-title");
  const dialogFace = document.getElementById("dialog-face");
  const ended = document.getElementById("ended");
  const status = document.getElementById("status");
  const pace = document.getElementById("pace");

  let game = null;  // the running module; null before it is ready and after the end

  // `rgba` is a view of the game's memory, valid only during the call: putImageData copies it.
  function paint(canvas, rgba, width, height) {
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    canvas.getContext("2d", {alpha: false}).putImageData(new ImageData(pixels, width, height), 0, 0);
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
      game = null;
      ended.hidden = false;
      document.getElementById("play-again").focus();
    },
  };

  // A missing picture is left out: the game reports it when it draws it, as on the desktop.
  const pictures = Promise.all(PICTURES.map(async (name) => {
    const response = await fetch(name);
    return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
  })).then((loaded) => loaded.filter((entry) => entry !== null));

  function showPace() {
    if (game) pace.textContent = game.UTF8ToString(game._web_pace_notice());
  }

  async function start() {
    ended.hidden = true;
    status.textContent = "";
    const files = await pictures;
    const module = await createAilen({
      page,
      preRun: [(instance) => {
        for (const [name, bytes] of files) instance.FS.writeFile(name, bytes);
      }],
    });
    keyBuffer = module._malloc(KEY_BUFFER_BYTES);
    game = module;
    window.ailenGame = module;  // for measurements, and a look from the browser's console
    showPace();
    screen.focus();
  }

  function placeScreen() {
    const area = document.fullscreenElement === stage ? stage.getBoundingClientRect() : null;
    const at = game._web_place_picture(screen.width, screen.height,
      area ? Math.floor(area.width) : screen.width, area ? Math.floor(area.height) : screen.height);
    const [x, y, width, height] = new Int32Array(game.HEAP32.buffer, at, 4);
    Object.assign(screen.style, {
      left: `${x}px`, top: `${y}px`, width: `${width}px`, height: `${height}px`,
    });
  }

  // Alt+Enter's cycle: centred one to one, largest whole-number scale, fit, stretched, window.
  function nextScreenMode() {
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
    if (!game) return;
    if (!document.fullscreenElement) game._web_left_full_screen();
    placeScreen();
  });
  window.addEventListener("resize", () => game && placeScreen());

  // The key's name goes to the game in a buffer of its own: ccall would answer with a promise
  // while the game sleeps, as it does nearly all the time.
  const KEY_BUFFER_BYTES = 32;
  let keyBuffer = 0;

  screen.addEventListener("keydown", (event) => {
    if (!game) return;
    game.stringToUTF8(event.key, keyBuffer, KEY_BUFFER_BYTES);
    const action = game._web_key(keyBuffer, +event.shiftKey, +event.ctrlKey, +event.altKey);
    if (action !== LEAVE_TO_BROWSER) event.preventDefault();
    if (action === TOGGLE_FULL_SCREEN) nextScreenMode();
    if (action === PACE_CHANGED) showPace();
  });

  dialogFace.addEventListener("mouseup", (event) => {
    if (!game) return;
    const box = dialogFace.getBoundingClientRect();
    game._web_dialog_click(Math.floor(event.clientX - box.left),
      Math.floor(event.clientY - box.top));
    screen.focus();
  });
  // Clicks keep the keys with the game.
  stage.addEventListener("mousedown", (event) => {
    if (event.target !== document.getElementById("play-again")) {
      event.preventDefault();
      screen.focus();
    }
  });

  document.getElementById("full-screen").addEventListener("click", () => {
    nextScreenMode();
    screen.focus();
  });
  for (const [id, step] of [["slower", "_web_pace_slower"], ["faster", "_web_pace_faster"]]) {
    document.getElementById(id).addEventListener("click", () => {
      if (!game) return;
      game[step]();
      showPace();
      screen.focus();
    });
  }
  document.getElementById("play-again").addEventListener("click", () => start());

  start().catch((error) => {
    status.textContent = `The game could not start: ${error}`;
  });
})();
