"""The page's contract with the game: the page uses the facts the game's C++ headers define (the
screen's size, the watch and seed options, the browser's names of the keys of the game's
controls, the pictures it loads, the names of web_key's and web_game_end's results at their
codes, what a level asks and gives, the sound's rate and how far ahead the page keeps it), it
reaches the game's module through web/game.js alone, texts reach the game whole, and the page's
program refuses an option it does not know.

The headers are read as text; the facts the build wrote into ailen.js are read in the page; the
page's files, as served, are searched for a fact or a call of the module written by hand.

Run after scripts/web, from tests/: python3 -m unittest -v web.test_contract
"""

import glob
import math
import os
import re
import unittest

from harness import REPO, page_offline
from harness.browser import WEB_BUILD
from harness.page_fixture import PageFixture
from harness.pictures import prompt_shown


# A recording the game reads without complaint.
RECORDING = (b"# ailen recording 1\n# seed 9\n# prompt 0 \\r\n"
             b"# end closed frames 0 errors 0 levels 1 shown 0\n")
# What the module is called through (its exports, memory, runtime and factory): game.js's alone.
MODULE_ACCESS = re.compile(
    r"_web_|\bHEAP\w*|\b_malloc\b|\b_free\b|UTF8|\bcallMain\b|\bFS\b|\bcreateAilen\b")


def source(path):
    with open(os.path.join(REPO, path), encoding="utf-8") as file:
        return file.read()


def header_facts():
    """The facts as the game's headers and the page's contract define them."""
    screen = source("game/screen_size.h")
    controls = source("game/controls.h")
    contract = source("platform/web/page_contract.h")
    programs = source("app/options/program_facts.h")
    rules = source("game/level_rules.h")
    sounds = source("app/sound/sounds.h")
    command_keys = source("platform/keys/command_keys.h")
    keys = dict(re.findall(r'\bk(\w+)Key = "([^"]*)";', controls))
    # A control on a letter, which the browser names by the letter, or one with its browser name.
    browser_keys = {name: keys[constant] for name, constant in
                    re.findall(r'letter_control\("(\w+)", k(\w+)Key\)', controls)}
    browser_keys |= dict(re.findall(r'\{"(\w+)", k\w+Key, "([^"]+)"\}', controls))
    names = lambda table: re.findall(r'"(\w+)"', re.search(rf"{table}\{{([^}}]*)\}}",
                                                           contract).group(1))
    rule = lambda name: int(re.search(rf"\b{name} = (\d+);", rules).group(1))
    return {
        "screen": {side: int(re.search(rf"kScreen{side.title()} = (\d+);", screen).group(1))
                   for side in ("width", "height")},
        "watchOption": re.search(r'kWatchOption = "([^"]+)";', programs).group(1),
        "seedOption": re.search(r'kSeedOption = "([^"]+)";', programs).group(1),
        "controls": browser_keys,
        "commandKeys": dict(re.findall(r'\{"(\w+)", "([^"]+)", "', command_keys)),
        "pictures": re.findall(r'"([^"]+\.png)"', source("game/pictures.h")),
        "keyResults": names("kKeyResultNames"),
        "gameEnds": names("kGameEndNames"),
        "levels": rule("kLevelCount"),
        "hitsToWin": rule("kHitsToWin"),
        "startingHealth": rule("kStartingHealth"),
        "recordingLimit": math.prod(int(factor) for factor in re.search(
            r"kRecordingLimit = ([\d *]+);", programs).group(1).split("*")),
        "sampleRate": int(re.search(r"kSampleRate = (\d+);", sounds).group(1)),
        "soundAhead": int(re.search(r"kSoundAhead = (\d+);", contract).group(1)),
    }


def key_results_by_code():
    """The KeyResult enumerators of page_contract.h, at their codes (in their order), each by the
    name the page knows it by: leave_to_browser as leaveToBrowser."""
    enum = re.search(r"enum class KeyResult : int \{([^}]*)\}",
                     source("platform/web/page_contract.h")).group(1)
    return [re.sub(r"_(\w)", lambda letter: letter.group(1).upper(), name)
            for name in re.findall(r"^\s+(\w+),", enum, re.MULTILINE)]


def declared_in_contract():
    """The functions page_contract.h declares, as (exports, JavaScript snippets)."""
    names = re.findall(r"^(?:const )?[\w:]+\*? (\w+)\(", source("platform/web/page_contract.h"),
                       re.MULTILINE)
    return ({name for name in names if name.startswith("web_")},
            {name for name in names if not name.startswith("web_")})


def defined_in_sources():
    """The exports (EMSCRIPTEN_KEEPALIVE) and snippets (EM_JS) the page's sources define."""
    exports, snippets = set(), set()
    for path in glob.glob(os.path.join(REPO, "platform", "web", "*.cpp")) + \
            glob.glob(os.path.join(REPO, "app", "web", "*.cpp")):
        text = source(path)
        exports |= set(re.findall(r"EMSCRIPTEN_KEEPALIVE [^(]*?\b(\w+)\(", text))
        snippets |= set(re.findall(r"\bEM_(?:ASYNC_)?JS\(\s*[^,]+,\s*(\w+)", text))
    return exports, snippets


def served_page_files():
    """{name: text} of the page's own files as served: index.html, its stylesheets and its
    scripts, but those the build writes: the module itself, Emscripten's, and the offline
    worker's list of the build's files."""
    written_by_the_build = {"ailen.js", page_offline.LIST}
    paths = [os.path.join(WEB_BUILD, "index.html")] + glob.glob(
        os.path.join(WEB_BUILD, "*.css")) + [
        path for path in glob.glob(os.path.join(WEB_BUILD, "*.js"))
        if os.path.basename(path) not in written_by_the_build]
    return {os.path.basename(path): source(path) for path in paths}


def written_by_hand(text, facts):
    """The facts of the game that `text` writes itself, rather than taking them from the game."""
    found = re.findall(rf"\b(?:{facts['screen']['width']}|{facts['screen']['height']})\b", text)
    found += [name for name in facts["pictures"] if name in text]
    for option in (facts["watchOption"], facts["seedOption"]):
        found += re.findall(rf"([\"']){re.escape(option)}\1", text)
    for key in facts["controls"].values():
        key = re.escape(key)
        # Attributes and help of the page, and a string in a script (but an <a> element's name).
        found += re.findall(rf'data-key="{key}"|<kbd>{key}</kbd>', text)
        found += re.findall(rf"(?<!createElement\()([\"']){key}\1", text)
    for name in facts["keyResults"]:
        constant = re.sub(r"([A-Z])", r"_\1", name).upper()
        found += re.findall(rf"\b(?:{name}|{constant})\s*[:=]\s*\d", text)
    return found


class ContractInSourcesTest(unittest.TestCase):
    def test_the_contract_header_declares_every_export_and_snippet_of_the_page(self):
        self.assertEqual(declared_in_contract(), defined_in_sources())

    def test_game_js_wraps_each_export_once_and_no_other_script_reaches_the_module(self):
        exports, _ = declared_in_contract()
        files = served_page_files()
        for name in sorted(exports):
            with self.subTest(name):
                self.assertEqual(len(re.findall(rf"\._{name}\(", files["game.js"])), 1)
        for name, text in files.items():
            if name != "game.js":
                with self.subTest(name):
                    self.assertEqual(MODULE_ACCESS.findall(text), [])

    def test_each_key_result_is_named_at_its_code(self):
        self.assertEqual(key_results_by_code(), header_facts()["keyResults"])

    def test_the_page_writes_no_fact_of_the_game_by_hand(self):
        facts = header_facts()
        names = set(facts["keyResults"])
        for name, text in served_page_files().items():
            with self.subTest(name):
                self.assertEqual(written_by_hand(text, facts), [])
                self.assertLessEqual(set(re.findall(r"\bKeyResult\.(\w+)", text)), names)


class ContractInPageTest(PageFixture):
    # The offline worker downloads every file of the folder: without it, the server sees what the
    # page itself asks for.
    new_document_script = "delete Navigator.prototype.serviceWorker;"

    def run_in_page(self, script, *arguments):
        """Runs `script`, an async function's body given `args`, in the page; what it returns."""
        return self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"(async (args) => {{ {script} }})([...arguments].slice(0, -1))"
            ".then(done, (error) => done(`failed: ${error}`));", *arguments)

    def test_the_page_uses_the_facts_of_the_games_headers(self):
        facts = header_facts()
        self.assertEqual(self.browser.driver.execute_script("return createAilen.facts"), facts)
        screen = [facts["screen"]["width"], facts["screen"]["height"]]
        used = self.browser.driver.execute_script("""
            const size = (id) => { const box = document.getElementById(id).getBoundingClientRect();
              return [box.width, box.height]; };
            const canvas = document.getElementById("screen");
            const keys = (selector, key) => Object.fromEntries([...document.querySelectorAll(
              selector)].map((element) => [element.dataset.control, key(element)]));
            return {canvas: [canvas.width, canvas.height], stage: size("stage"),
              screen: size("screen"),
              help: keys("kbd[data-control]", (element) => element.textContent),
              buttons: keys("button[data-control]", (element) => element.dataset.key)};""")
        self.assertEqual(used, {"canvas": screen, "stage": screen, "screen": screen,
                                "help": facts["controls"], "buttons": facts["controls"]})

        # The class's server has served every page of its tests; the page's icons aside.
        icons = set(self.browser.driver.execute_script(
            "return [...document.querySelectorAll('link[rel~=\"icon\"]')]"
            ".map((link) => link.getAttribute('href'))"))

        def pictures_fetched():
            return sorted({line.split()[1][1:] for line in self.server.requested
                           if line.split()[1].endswith(".png")} - icons)

        self.assertTrue(self.browser.wait_until(
            lambda: pictures_fetched() == sorted(facts["pictures"])), pictures_fetched())

    def test_each_key_result_the_game_gives_is_the_one_the_page_acts_on(self):
        # A key on the canvas, as the browser sends it: {key, ctrlKey}; whether the page kept
        # the browser from acting on it, and the pace it then shows.
        press = """
            const canvas = document.getElementById("screen");
            const event = new KeyboardEvent("keydown", {...arguments[0], cancelable: true});
            canvas.dispatchEvent(event);
            return [event.defaultPrevented, document.getElementById("pace").textContent];"""
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        pace = self.browser.element("pace").text
        # By what web_keyboard.cpp gives for each: taken, leaveToBrowser, paceChanged.
        cases = [
            ({"key": "x"}, True), ({"key": "Enter"}, True), ({"key": "ArrowDown"}, True),
            ({"key": "PageDown"}, True), ({"key": "AudioVolumeUp"}, False),
            ({"key": "BrowserBack"}, False),
            ({"key": "F12", "ctrlKey": True}, True),
        ]
        for event, kept in cases:
            with self.subTest(event):
                prevented, shown = self.browser.driver.execute_script(press, event)
                self.assertEqual(prevented, kept)
        self.assertNotEqual(shown, pace, "the page did not show the new pace")

    def test_texts_far_longer_than_64_bytes_reach_the_game_whole(self):
        written = ["r" * 200 + ".txt", "é" * 100 + ".txt"]
        # Shares its first 200 bytes with a file written, and is none of them.
        unwritten = "r" * 200 + "-other.txt"
        answers = self.run_in_page("""
            const {Game} = await import("./game.js");
            const game = await Game.create({});
            const [recording, written, unwritten] = args;
            for (const name of written) game.writeFile(name, new TextEncoder().encode(recording));
            return [...written, unwritten].map((name) => game.checkRecording(name));""",
            RECORDING.decode(), written, unwritten)
        self.assertEqual(answers, ["", "", "it cannot be read"])

    def test_an_option_the_page_does_not_know_is_refused_as_ailen_refuses_it(self):
        cases = [
            (["--bogus"], "unknown option '--bogus'"),
            (["--fps", "30"], "unknown option '--fps'"),
            (["--watch", "watched.txt", "--seed", "9"],
             "--watch plays a recording with its own seed: leave out --seed and --record"),
            (["--watch"], "--watch needs a value"),
            (["--seed=noon"], "--seed needs a decimal number, not 'noon'"),
        ]
        for arguments, problem in cases:
            with self.subTest(" ".join(arguments)):
                self.assertEqual(self.run_in_page("""
                    const lines = [];
                    const module = await createAilen({page: {}, print: (line) => lines.push(line),
                                                      printErr: (line) => lines.push(line)});
                    return [module.callMain(args[0]), lines];""", arguments),
                    [2, [f"ailen: {problem}",
                         "usage: ailen [--seed S] [--watch FILE] [--help] [--version]"]])


if __name__ == "__main__":
    unittest.main()
