"""What the install tests share: the project's version, the checks that an installed tree's
desktop entry, metainfo and manual pages validate, and a look at the game started from it."""

import configparser
import os
import re
import shlex
import subprocess

from . import REPO
from .game import Game
from .pictures import prompt_shown

APP_ID = "org.example.ailen"
DESKTOP_ENTRY = f"usr/share/applications/{APP_ID}.desktop"
METAINFO = f"usr/share/metainfo/{APP_ID}.metainfo.xml"
COMMANDS = ("ailen", "ailen-replay")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# PATH as Debian gives it to a desktop session: the games folder is on it.
DEBIAN_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


def project_version():
    with open(os.path.join(REPO, "CMakeLists.txt")) as cmake:
        return re.search(r"project\(ailen VERSION ([0-9.]+)", cmake.read()).group(1)


def picture_names():
    """The ten pictures the game loads, from the pictures tool's list."""
    with open(os.path.join(REPO, "tools", "art", "pictures.txt")) as listing:
        return [line.split()[0] for line in listing if line.strip() and not line.startswith("#")]


def validation_problems(root):
    """Runs each validator over the tree under `root`; returns (what, output) for each that
    failed or had anything to say."""
    env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
    checks = [("desktop entry", ["desktop-file-validate", DESKTOP_ENTRY]),
              ("metainfo", ["appstreamcli", "validate", "--no-net", "--pedantic", METAINFO])]
    # man's own output is the formatted page; its warnings go to standard error.
    checks += [(f"manual page {command}(6)",
                ["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z",
                 f"usr/share/man/man6/{command}.6.gz"]) for command in COMMANDS]
    problems = []
    for what, command in checks:
        output = subprocess.DEVNULL if command[0] == "man" else subprocess.PIPE
        result = subprocess.run(command, cwd=root, env=env, text=True, stdout=output,
                                stderr=subprocess.PIPE)
        said = [line for line in ((result.stdout or "") + result.stderr).splitlines()
                if line.strip() and "Validation was successful" not in line]
        if result.returncode != 0 or said:
            problems.append((what, "\n".join(said) or f"exit status {result.returncode}"))
    return problems


def launch_arguments():
    """The arguments every launcher starts ailen with, as scripts/launch_arguments gives them."""
    return subprocess.run([os.path.join(REPO, "scripts", "launch_arguments")], check=True,
                          capture_output=True, text=True).stdout.split()


def desktop_entry(root):
    """The desktop entry's keys under `root`, as a dictionary."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(root, DESKTOP_ENTRY))
    return dict(entry["Desktop Entry"])


def desktop_command(root):
    """The desktop entry's Exec line as a list of words, without field codes."""
    return [word for word in shlex.split(desktop_entry(root)["Exec"])
            if not re.fullmatch("%[a-zA-Z]", word)]


def start_and_see_banner(test, server, executable, arguments=(), path=None):
    """Starts the game from another folder; asserts that it shows the first banner and its
    prompt. Returns the game, which the test's cleanup ends."""
    game = Game(server, executable, arguments, path)
    test.addCleanup(game.stop)
    picture = game.wait_for_screen(prompt_shown("Level 1"))
    test.assertTrue(prompt_shown("Level 1")(picture), "no banner and prompt")
    return game
