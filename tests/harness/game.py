"""The real game under a real X server: started from a folder other than its own, its window
found, its pictures waited for, and the program ended.
"""

import os
import shutil
import subprocess
import tempfile
import time


class Game:
    """The real `ailen`, started from a folder other than its own."""

    def __init__(self, server, executable, arguments=(), path=None, stderr=None,
                 stdout=subprocess.DEVNULL, command_prefix=(), timeout=10):
        """`executable` is a path, or a command found on `path` when that is given; `stderr` and
        `stdout` as for subprocess.Popen; `command_prefix` runs the game under another command
        (such as stdbuf); `timeout` bounds the wait for its window."""
        self.server = server
        self.elsewhere = tempfile.mkdtemp(prefix="ailen-cwd-")
        env = server.env if path is None else dict(server.env, PATH=path)
        earlier = server.find_windows("^Untitled$")
        self.process = subprocess.Popen([*command_prefix, executable, *arguments],
                                        cwd=self.elsewhere, env=env, stdout=stdout,
                                        stderr=stderr)
        self.stopped = False
        try:
            self.window = server.wait_for_window("^Untitled$", timeout, besides=earlier)
        except AssertionError:
            self.stop()
            raise

    def wait_for_screen(self, test, timeout=10):
        """Screenshots until `test(picture)` holds; the last picture either way. A screenshot
        that stalls is tried again within the same `timeout`."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.server.screenshot(self.window, deadline)
            if test(picture) or time.monotonic() > deadline:
                return picture
            time.sleep(0.05)

    def exit_status(self, timeout):
        return self.process.wait(timeout=timeout)

    def stop(self, expected_status=0):
        """Ends the game if it still runs; a game that ended by itself must have ended with
        `expected_status` (a sanitizer's report, for one, ends it with another). Once is
        enough."""
        if self.stopped:
            return
        self.stopped = True
        shutil.rmtree(self.elsewhere, ignore_errors=True)
        status = self.process.poll()
        if status is None:
            self.process.kill()
            self.process.wait()
        elif status != expected_status:
            raise AssertionError(f"the game ended by itself with status {status}")


def copy_game_without(executable, missing_file, folder):
    """Copies the game and its images, all but one, into `folder`; returns the copied
    executable."""
    source = os.path.dirname(executable)
    for name in os.listdir(source):
        if name.endswith(".png") and name != missing_file:
            shutil.copy(os.path.join(source, name), folder)
    copied = os.path.join(folder, os.path.basename(executable))
    shutil.copy(executable, copied)
    return copied
