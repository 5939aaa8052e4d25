"""The installed program as a player starts it: from a fresh home, in a folder without
the font, on a real X server.

    DISPLAY=:N python3 tests/e2e/installed.py PROGRAM [--xdg]

With --xdg, XDG_DATA_HOME names the data folder; without, the default under HOME is
taken. Either way the game must show its title with the installed font and leave the
250-byte default table in <data>/kalvora2, and nothing in the folder it started in;
and `--version` must print the version and, in a line of its own, the licence.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import checks
import e2e
import xscreen
from e2e import check


def main():
    program = sys.argv[1]
    use_xdg = "--xdg" in sys.argv[2:]
    e2e.SCREEN = xscreen.Screen()
    home = tempfile.mkdtemp(prefix="kalvora-home-")
    started_in = tempfile.mkdtemp(prefix="kalvora-cwd-")
    environment = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    environment.update(HOME=home, SDL_AUDIODRIVER="dummy")
    data = os.path.join(home, "xdg-data") if use_xdg else os.path.join(home, ".local", "share")
    if use_xdg:
        environment["XDG_DATA_HOME"] = data
    print("-- %s from a fresh home, %s" % (program, "XDG_DATA_HOME set" if use_xdg else "default data folder"))
    try:
        version = subprocess.run([program, "--version"], cwd=started_in, env=environment,
                                 capture_output=True, timeout=10)
        lines = version.stdout.decode("utf-8", "replace").splitlines()
        check("--version: the version, then the licence in one line",
              version.returncode == 0 and len(lines) == 2 and
              re.fullmatch(r"Kalvora 2 - algebrai kifejezések, változat: \d+\.\d+(\.\d+)?", lines[0]) and
              lines[1] == "Licenc: GNU GPL 3. vagy későbbi változat (GPL-3.0-or-later)",
              "exit code %s, %r" % (version.returncode, lines))
        started = time.monotonic()
        process = subprocess.Popen([program], cwd=started_in, env=environment,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        title = e2e.wait_for(e2e.SCREEN, e2e.is_title, timeout=15)
        took = time.monotonic() - started
        if check("title screen shown", title is not None, "%.3f s from start to title" % took):
            e2e.check_title(e2e.SCREEN.frame(), e2e.read_golden("title"), "title")
        xscreen.keys("Escape")
        try:
            out, _ = process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            out, _ = process.communicate()
        check("Esc: exit code 0 and the banner", process.returncode == 0 and e2e.banner_ok(out),
              "exit code %s" % process.returncode)
        table = os.path.join(data, "kalvora2", "kalvo2.dat")
        got = open(table, "rb").read() if os.path.exists(table) else None
        check("%s holds the 250-byte default table" % table.replace(home, "$HOME"),
              got == e2e.DEFAULT_RECORD * 10, "%s bytes" % (None if got is None else len(got)))
        check("nothing written in the folder it was started in", os.listdir(started_in) == [])
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(started_in, ignore_errors=True)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
