"""A Wine prefix of a test's own: a fresh Windows in a temporary folder, the programs it runs, its
registry, and a look at the Windows programs running in it."""

import os
import shutil
import subprocess
import tempfile
import time


def wait_until(condition, timeout):
    """Polls `condition` until it returns something true or `timeout` seconds have passed;
    returns what it returned last, for the caller to assert."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def files_on_drive_c(prefix):
    """Every file and folder on drive C: of the Wine prefix at `prefix`, as a set of paths
    relative to it, leaving out the temporary folders, where installers and Wine come and go."""
    drive = os.path.join(prefix, "drive_c")
    found = set()
    for top, folders, names in os.walk(drive):
        folders[:] = [name for name in folders if name.lower() != "temp"]
        found.update(os.path.relpath(os.path.join(top, name), drive)
                     for name in folders + names)
    return found


def serve(env, wine="wine"):
    """Keeps one Wine server running for the prefix of `env`, its background processes (the
    desktop, services) started with no standard streams: started by a program whose output a
    test reads, they would hold its pipes open long after it ended. `wine` runs a program."""
    subprocess.run(["wineserver", "-p"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60, check=True)
    subprocess.run([wine, "cmd", "/c", "exit"], env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300, check=True)


def stop_serving(env):
    """Ends every program of the prefix of `env`, and its Wine server."""
    subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, timeout=60)


class WinePrefix:
    """A prefix in a temporary folder, with a home of its own there too, so that what Wine links
    to the home folders (Desktop, Documents) stays inside. `close` ends everything Wine runs in
    it and removes the folder."""

    def __init__(self, display_env):
        self.folder = tempfile.mkdtemp(prefix="ailen-wine-")
        self.path = os.path.join(self.folder, "prefix")
        home = os.path.join(self.folder, "home")
        os.mkdir(home)
        # No Mono or Gecko installer prompts, no menu entries on this machine, no debug chatter.
        self.env = dict(display_env, HOME=home, WINEPREFIX=self.path, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.run("wineboot", "-u", timeout=600)
        self.run("wineserver", "-w", timeout=600)
        serve(self.env)

    def run(self, *command, timeout=300, check=True):
        return subprocess.run(command, env=self.env, capture_output=True, text=True,
                              timeout=timeout, check=check)

    def wine(self, *arguments, timeout=300, check=True):
        return self.run("wine", *arguments, timeout=timeout, check=check)

    def launch(self, *arguments, timeout=300):
        """Runs `wine ARGUMENTS` for a program that starts another and ends, such as `start`:
        the one started keeps running, so its output must not be waited for."""
        subprocess.run(("wine",) + arguments, env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=timeout, check=True)

    def unix_path(self, windows_path):
        """Where a path on drive C: is on this machine."""
        drive, _, rest = windows_path.partition(":\\")
        assert drive.upper() == "C", f"{windows_path!r} is not on drive C:"
        return os.path.join(self.path, "drive_c", *rest.split("\\"))

    def files(self):
        """Every file and folder on drive C:, as files_on_drive_c gives them."""
        return files_on_drive_c(self.path)

    def registry_values(self, key):
        """The values of a registry key as {name: (type, data)}, or None without such a key."""
        result = self.wine("reg", "query", key, check=False)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.splitlines():
            # "    Name    REG_SZ    data": four spaces between the fields.
            fields = line.strip().split("    ")
            if len(fields) >= 2 and fields[1].startswith("REG_"):
                values[fields[0]] = (fields[1], "    ".join(fields[2:]))
        return values

    def running_programs(self, name):
        """The command lines (argv lists) and working folders of the Windows programs called
        `name` that run in this prefix. Wine shows a program's own command line as its
        process's."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    argv = [word.decode() for word in cmdline.read().split(b"\0") if word]
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    ours = f"WINEPREFIX={self.path}".encode() in environ.read().split(b"\0")
                folder = os.readlink(f"/proc/{pid}/cwd")
            except (OSError, UnicodeDecodeError):  # gone meanwhile, or not a Wine program
                continue
            if ours and argv and argv[0].lower().endswith("\\" + name.lower()):
                found.append((argv, folder))
        return found

    def end_programs(self):
        stop_serving(self.env)
        serve(self.env)

    def close(self):
        stop_serving(self.env)
        shutil.rmtree(self.folder, ignore_errors=True)
