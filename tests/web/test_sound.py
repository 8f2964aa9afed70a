"""The game's sound in the page: the page's own soundtrack of each committed recording is the bytes
of ailen-replay's golden soundtrack; its live sound starts at the player's first gesture, not
before, and posts to its audio worklet the soundtrack's very samples, each sound from the frame
of its event; turned off with the Sound button it posts nothing but silence, and nothing of that
time sounds once it is on again; the Sound button and F9 turn it, and it is remembered between
visits.

What the page posts to its worklet is watched in the page, without its knowing: every block of
samples a message port carries, with the frames the game had begun then.

Run after scripts/web and a native build with ailen-replay (scripts/test builds it in
build/optimised), from tests/:
AILEN_REPLAY=../build/optimised/app/ailen-replay /usr/bin/python3 -m unittest -v web.test_sound
"""

import array
import base64
import hashlib
import os
import re

from selenium.webdriver.common.keys import Keys

from harness import REPO
from harness.page_fixture import PageFixture
from harness.pictures import prompt_shown
from harness.recording_fixture import GOLDEN, RecordingFixture, replay


def header_number(path, name):
    """The number a C++ header of the game's gives `name`."""
    with open(os.path.join(REPO, path)) as file:
        return int(re.search(rf"\b{name} = (\d+);", file.read()).group(1))


# The soundtrack's samples a frame at the pace the page plays at.
SAMPLES_A_FRAME = header_number("app/sound/sounds.h", "kSampleRate") // header_number(
    "app/options/program_facts.h", "kPlayingPace")

# Every AudioContext the page makes, and every block of samples posted through a message port
# (the page's to its worklet), as 16-bit samples with the module that made them and the frames
# it had begun.
WATCH_THE_SOUND = """
window.audioContexts = [];
const Context = AudioContext;
window.AudioContext = class extends Context {
  constructor(options) {
    super(options);
    audioContexts.push(this);
  }
};
window.postedSamples = [];
const post = MessagePort.prototype.postMessage;
MessagePort.prototype.postMessage = function (message, ...rest) {
  if (message instanceof Float32Array) {
    postedSamples.push({module: window.ailenGame, frames: window.ailenGame._web_frames_begun(),
                        samples: Int16Array.from(message, (sample) => Math.round(sample * 32768))});
  }
  return post.call(this, message, ...rest);
};
"""

# The page's soundtrack of the game so far, as the end screen saves it: base64 of its bytes.
SOUNDTRACK_SO_FAR = """
const done = arguments[arguments.length - 1];
import("./game.js").then(({Game}) => {
  const bytes = new Game(ailenGame).soundtrack();
  let text = "";
  for (let at = 0; at < bytes.length; at += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  done(btoa(text));
});
"""

# The blocks posted from the `arguments[0]`th on by the game playing now: [frames, base64 of
# their little-endian samples] each.
POSTED_BY_THIS_GAME = """
return postedSamples.slice(arguments[0]).filter((block) => block.module === ailenGame).map(
  (block) => {
    const bytes = new Uint8Array(block.samples.buffer);
    let text = "";
    for (let at = 0; at < bytes.length; at += 0x8000) {
      text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    }
    return [block.frames, btoa(text)];
  });
"""


def golden_soundtracks():
    """{recording: SHA-256} of the replay tests' soundtracks at the playing pace, as
    tests/replay/CMakeLists.txt holds them."""
    with open(os.path.join(GOLDEN, "CMakeLists.txt")) as file:
        cases = re.findall(r'"\w+;(\w+);([^;"]*);\d+;([0-9a-f]{64})"', file.read())
    return {recording: sha256 for recording, pace, sha256 in cases if not pace}


def wav_samples(path):
    """The 16-bit samples of a WAV file of ailen's (its header is 44 bytes)."""
    with open(path, "rb") as file:
        samples = array.array("h", file.read()[44:])
    return samples.tolist()


def sounds(samples, silence=48):
    """Where each sound of `samples` begins and its length: runs of samples that no `silence`
    samples of 0 in a row break (a tone itself is 0 a few samples at a time)."""
    found, start, zeros = [], None, 0
    for at, sample in enumerate(samples + [0] * silence):
        if sample != 0:
            if start is None:
                start = at
            zeros = 0
        elif start is not None:
            zeros += 1
            if zeros == silence:
                found.append((start, at - silence + 1 - start))
                start = None
    return found


class SoundFixture(RecordingFixture):
    new_document_script = WATCH_THE_SOUND

    def posted(self, start=0):
        """The blocks of samples the game playing now has posted, from the `start`th posted by
        the page on: [(frames begun, [samples])]."""
        return [(frames, array.array("h", base64.b64decode(data)).tolist())
                for frames, data in self.browser.driver.execute_script(POSTED_BY_THIS_GAME, start)]

    def soundtrack_so_far(self):
        """The samples of the page's soundtrack of the game so far."""
        data = base64.b64decode(self.browser.driver.execute_async_script(SOUNDTRACK_SO_FAR))
        return array.array("h", data[44:]).tolist()

    def posted_count(self):
        return self.browser.driver.execute_script("return postedSamples.length")

    def frames_begun(self):
        return self.browser.driver.execute_script("return ailenGame._web_frames_begun()")

    def context_states(self):
        return self.browser.driver.execute_script(
            "return audioContexts.map((context) => context.state)")

    def sound_button(self):
        return self.browser.element("sound").get_attribute("aria-pressed")

    def wait_for_frames(self, count, timeout=60):
        """Waits until the game has begun `count` more frames."""
        target = self.frames_begun() + count
        self.assertTrue(self.browser.wait_until(lambda: self.frames_begun() >= target,
                                                timeout=timeout), "the game stood still")


class SoundtrackTest(RecordingFixture):
    def test_the_pages_soundtrack_of_each_recording_is_ailen_replays(self):
        for recording, sha256 in sorted(golden_soundtracks().items()):
            with self.subTest(recording):
                self.watch_file(os.path.join(GOLDEN, recording + ".recording"))
                self.go_unpaced()
                self.wait_for_watch_end(self.browser)
                self.press(Keys.ENTER)
                self.assertTrue(self.browser.wait_until(self.browser.element("ended").is_displayed))
                saved = self.download("save-soundtrack", ".wav")
                with open(saved, "rb") as file:
                    self.assertEqual(hashlib.sha256(file.read()).hexdigest(), sha256)
                os.remove(saved)


class LiveSoundTest(SoundFixture):
    def test_the_live_sound_starts_at_the_first_gesture(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.assertEqual(self.sound_button(), "true", "the sound is off at a first visit")
        self.assertNotIn("running", self.context_states())
        self.assertEqual(self.posted_count(), 0)
        self.press(Keys.ENTER)
        self.assertTrue(self.browser.wait_until(lambda: "running" in self.context_states()),
                        self.context_states())
        self.assertTrue(self.browser.wait_until(lambda: self.posted_count() > 0),
                        "nothing was posted to the worklet")

    def test_the_live_sound_is_the_soundtracks_each_sound_from_its_frame(self):
        # Any gesture starts the sound; the recording then plays at the playing pace.
        self.browser.canvas.click()
        self.assertTrue(self.browser.wait_until(lambda: "running" in self.context_states()))
        self.watch_file(os.path.join(GOLDEN, "game_over.recording"))
        # Five seconds of the game: the level's notes and five beams, each with its stages and
        # its strike.
        watched_frames = 1000
        self.assertTrue(self.browser.wait_until(
            lambda: self.frames_begun() > watched_frames + 20, timeout=600),
            "the recording did not play")
        posted = self.posted()
        golden = os.path.join(self.folder, "game_over.wav")
        played = replay("--recording", os.path.join(GOLDEN, "game_over.recording"),
                        "--soundtrack", golden)
        self.assertEqual(played.returncode, 0, played.stderr)
        soundtrack = wav_samples(golden)

        stream, blocks = [], {}  # what was posted, and the frames begun at each block's start
        for frames, samples in posted:
            blocks[len(stream)] = frames
            stream += samples
        whole = 0
        found = sounds(soundtrack[:watched_frames * SAMPLES_A_FRAME])
        for (onset, length), (earlier, earlier_length) in zip(found, [(0, 0)] + found):
            # A sound that follows another closely may meet its tail when the frames' times
            # differ a little from the schedule's: only those after a clear silence are compared.
            if onset and onset - (earlier + earlier_length) < 4 * SAMPLES_A_FRAME:
                continue
            frame, part = onset // SAMPLES_A_FRAME, min(length, 8 * SAMPLES_A_FRAME)
            with self.subTest(frame=frame):
                self.assertEqual(onset % SAMPLES_A_FRAME, 0)
                # The frame's events reach the sound once it has ended: in a block posted while
                # it was the last begun, or in the first block after.
                candidates = [start for start, frames in blocks.items() if frames == frame]
                candidates += [start for start, frames in blocks.items() if frames > frame][:1]
                starts = [start for start in candidates if stream[start] != 0
                          and not any(stream[max(0, start - 48):start])]
                self.assertEqual(len(starts), 1, "the sound does not start with a block posted "
                                 "right after its frame")
                start = starts[0]
                live, expected = stream[start:start + part], soundtrack[onset:onset + part]
                agreed = next((at for at in range(part) if live[at] != expected[at]), part)
                if agreed < part:
                    # A later frame's event may start in the sound, at a frame's start in the
                    # soundtrack and at a block's in what was posted (in this very block when
                    # that frame had begun too); anywhere else, the samples are not the same.
                    self.assertTrue(
                        agreed % SAMPLES_A_FRAME == 0 or start + agreed in blocks,
                        f"the samples differ from the soundtrack's {agreed} samples in")
                    if agreed == 0:
                        self.assertGreater(blocks[start], frame, "the samples differ")
                whole += agreed == part
        self.assertGreater(whole, 0, "no sound was the soundtrack's")

    def test_turned_off_it_posts_only_silence_and_nothing_of_that_time_sounds_later(self):
        def heard(start):
            return any(any(samples) for _, samples in self.posted(start))

        def fire_until_heard(start, what):
            # A shot still in flight holds the next one back.
            self.assertTrue(self.browser.wait_until(lambda: self.press("s") or heard(start),
                                                    interval=0.3), what)

        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.press(Keys.ENTER)
        self.assertTrue(self.browser.wait_until(lambda: self.posted_count() > 0),
                        "nothing was posted to the worklet")
        fire_until_heard(0, "a shot was not heard")

        self.browser.element("sound").click()
        self.assertEqual(self.sound_button(), "false")
        off, off_frame = self.posted_count(), self.frames_begun()
        # A shot and whatever else the game does meanwhile (the last shot has ended), then the
        # game held, so that nothing happens in it while the sound is turned on again.
        self.wait_for_frames(60)
        self.press("s")
        self.wait_for_frames(20)
        self.press(Keys.PAUSE)
        self.assert_paused("the game did not hold")
        self.assertFalse(heard(off), "a sound while the sound was off")
        self.assertTrue(any(self.soundtrack_so_far()[off_frame * SAMPLES_A_FRAME:]),
                        "the game made no sound while the sound was off")

        self.browser.element("sound").click()
        self.assertEqual(self.sound_button(), "true")
        on = self.posted_count()
        self.assertTrue(self.browser.wait_until(lambda: len(self.posted(on)) > 20),
                        "nothing was posted once the sound was on again")
        self.assertFalse(heard(on), "a sound of the time the sound was off")
        self.press(Keys.ENTER)  # the game goes on
        fire_until_heard(on, "a shot was not heard once the sound was on again")


class SoundButtonTest(PageFixture):
    def test_the_button_and_f9_turn_the_sound_and_it_is_remembered_between_visits(self):
        def pressed():
            return self.browser.element("sound").get_attribute("aria-pressed")

        self.assertEqual(pressed(), "true", "the sound is off at a first visit")
        for turn, now in (("click", "false"), ("F9", "true"), ("F9", "false"), ("click", "true")):
            with self.subTest(turn=turn, now=now):
                # The game takes the key once it runs.
                self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
                if turn == "F9":
                    self.press(Keys.F9)
                else:
                    self.browser.element("sound").click()
                self.assertEqual(pressed(), now)
                self.browser.open(self.page_address())
                self.assertEqual(pressed(), now)


# The worklet's processor, made in the page under stand-ins for the worklet's scope, as
# sound_worklet.js registers it there; `arguments[0]` lists what is done to it: a number posts
# that many samples of a ramp (1/1024, 2/1024, ...) going on from the last posted, "clear" posts
# that, "play" has it play a block of 128 into an output holding 7s. What each "play" wrote, and
# the samples it then said it had played.
PLAY_IN_WORKLET = """
const [steps, done] = arguments;
let Processor = null;
globalThis.AudioWorkletProcessor = class {
  constructor() {
    this.port = {said: [], postMessage(message) { this.said.push(message); }};
  }
};
globalThis.registerProcessor = (name, processor) => { Processor = processor; };
import("./sound_worklet.js?under-test").then(() => {
  delete globalThis.AudioWorkletProcessor;
  delete globalThis.registerProcessor;
  const player = new Processor();
  let next = 1;
  const played = [];
  for (const step of steps) {
    if (step === "play") {
      const out = new Float32Array(128).fill(7);
      player.process([], [[out]]);
      played.push([Array.from(out, (sample) => sample * 1024), player.port.said.at(-1)]);
    } else {
      player.port.onmessage({data: step === "clear" ? step :
        Float32Array.from({length: step}, () => next++ / 1024)});
    }
  }
  done(played);
});
"""


class WorkletTest(PageFixture):
    def test_the_worklet_plays_what_is_posted_in_order_and_silence_when_none_waits(self):
        def ramp(first, count):
            return list(range(first, first + count))

        played = self.browser.driver.execute_async_script(
            PLAY_IN_WORKLET, [200, "play", "play", "play", 100, 100, "play", "play", 300, "play",
                              "clear", "play", 50, "play"])
        self.assertEqual(played, [
            [ramp(1, 128), 128],
            # What waits, then silence.
            [ramp(129, 72) + [0] * 56, 200],
            [[0] * 128, 200],
            # Posts of any length play one after another.
            [ramp(201, 128), 328],
            [ramp(329, 72) + [0] * 56, 400],
            # A clear drops what waits and counts it as played.
            [ramp(401, 128), 528],
            [[0] * 128, 700],
            [ramp(701, 50) + [0] * 78, 750],
        ])
