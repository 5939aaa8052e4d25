"""One copy of the Windows program under Wine, on the X screen of DISPLAY, in a folder
with the class log on: it gives its name at "Ki játszik?", makes one wrong pick, says
so by creating READY, waits until GO exists, and then gives the board up and leaves.
wine_classlog_copies.sh runs five at once, each on a screen of its own.

    DISPLAY=:N python3 tests/e2e/wine_classlog_copy.py kalvora2.exe FOLDER NAME READY GO
"""

import os
import subprocess
import sys
import time

import checks
import e2e
import xscreen
from classlog import is_who_plays
from e2e import check, wait_for

WINE = os.environ.get("KALVORA_WINE", "/usr/lib/wine/wine64")


def main():
    exe, folder, name, ready, go = [os.path.abspath(a) if i != 2 else a for i, a in enumerate(sys.argv[1:6])]
    e2e.SCREEN = screen = xscreen.Screen()
    process = subprocess.Popen([WINE, exe], cwd=folder, env=dict(os.environ, WINEDEBUG="-all"),
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        window = xscreen.find_window("Kalvora 2", timeout=60)
        e2e.focus_window(screen, window)
        check(name + ": title", wait_for(screen, e2e.is_title, timeout=60) is not None)
        xscreen.keys("1")
        check(name + ": Ki játszik?", wait_for(screen, is_who_plays, timeout=10) is not None)
        xscreen.type_name(name)
        xscreen.keys("Return")
        check(name + ": the board", wait_for(screen, e2e.is_board, timeout=10) is not None)
        outcome, _ = e2e.pick_pair(screen, e2e.Cursor(), (0, 0), (1, 0))
        open(ready, "w").close()
        while not os.path.exists(go):
            time.sleep(0.002)
        xscreen.keys("Escape")
        check(name + ": given up", wait_for(screen, e2e.is_title, timeout=10) is not None)
        xscreen.keys("Escape")
        out, _ = process.communicate(timeout=30)
        check(name + ": exit code 0", process.returncode == 0, "exit code %s" % process.returncode)
        with open(ready, "w") as f:
            f.write(outcome)
    finally:
        if process.poll() is None:
            process.kill()
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
