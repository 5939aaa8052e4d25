"""The Windows program under Wine on a real X server, played with real key events.

    DISPLAY=:N WINEPREFIX=... python3 tests/e2e/wine.py path/to/kalvora2.exe path/to/kalvora2

The second program is the Linux build: both solve a board with the same name typed,
and the file the exe writes must be the one the Linux build writes for those picks.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import checks
import e2e
import xscreen
from e2e import check

WINE = os.environ.get("KALVORA_WINE", "/usr/lib/wine/wine64")
WINE_ENV = {"WINEDEBUG": "-all"}


def run_plain(args, cwd, timeout=30):
    environment = dict(os.environ, **WINE_ENV)
    p = subprocess.run([WINE] + args, cwd=cwd, env=environment, capture_output=True, timeout=timeout)
    return p.returncode, p.stdout


def scenario_title_time(exe):
    print("-- start to title under Wine")
    game = e2e.Game(exe, WINE_ENV, prefix=[WINE])
    try:
        title = e2e.wait_for(e2e.SCREEN, e2e.is_title, timeout=30)
        took = time.monotonic() - game.started
        check("title screen shown", title is not None, "%.2f s from start to title" % took)
        xscreen.keys("Escape")
        check("Esc: exit code 0", game.finish(20) == 0)
    finally:
        game.remove()


def scenario_no_font(exe):
    print("-- no font beside the exe nor in the folder")
    folder = tempfile.mkdtemp(prefix="kalvora-wine-")
    lonely = os.path.join(folder, "kalvora2.exe")
    shutil.copy(exe, lonely)
    try:
        rc, out = run_plain([lonely], folder)
        check("exit code 0", rc == 0, "exit code %s" % rc)
        check("the font line on the console, with Windows line ends",
              out.decode("utf-8", "replace") ==
              " \u25a0 File MYFONT.DAT not found in current directory !\r\n", repr(out))
        check("no kalvo2.dat written", not os.path.exists(os.path.join(folder, "kalvo2.dat")))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def scenario_data_folder(exe, prefix_dir):
    print("-- started in a folder without the font: plays in %APPDATA%\\kalvora2")
    folder = tempfile.mkdtemp(prefix="kalvora-wine-")
    users = os.path.join(prefix_dir, "drive_c", "users")
    try:
        environment = dict(os.environ, **WINE_ENV)
        process = subprocess.Popen([WINE, exe], cwd=folder, env=environment,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        check("title screen shown", e2e.wait_for(e2e.SCREEN, e2e.is_title, timeout=30) is not None)
        xscreen.keys("Escape")
        out, _ = process.communicate(timeout=20)
        check("exit code 0 and the banner", process.returncode == 0 and e2e.banner_ok(out))
        found = [os.path.join(root, "kalvo2.dat") for root, _, files in os.walk(users)
                 if "kalvo2.dat" in files and root.endswith(os.path.join("Roaming", "kalvora2"))]
        data = open(found[0], "rb").read() if found else b""
        check("kalvo2.dat, 250 bytes, in the player's AppData\\Roaming\\kalvora2",
              data == e2e.DEFAULT_RECORD * 10, str(found))
        check("nothing written where it was started", os.listdir(folder) == [])
        for path in found:
            os.remove(path)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def scenario_speech(exe):
    print("-- speech on under Wine, which has no voice: silent play, one line at the end")
    game = e2e.Game(exe, WINE_ENV, prefix=[WINE], args=["--felolvasas"])
    try:
        check("title screen shown", e2e.wait_for(e2e.SCREEN, e2e.is_title, timeout=30) is not None)
        xscreen.keys("1")
        check("the board comes as always", e2e.wait_for(e2e.SCREEN, e2e.is_board) is not None)
        xscreen.keys("Right", "Down", "Return", "F1", "F2", "Return")
        check("keys still move the cursor",
              e2e.wait_for(e2e.SCREEN, lambda f: e2e.cursor_cells(f) == [(1, 1)]) is not None)
        xscreen.keys("Escape")
        check("Esc leaves the board", e2e.wait_for(e2e.SCREEN, e2e.is_title) is not None)
        xscreen.keys("Escape")
        rc = game.finish(30)
        out = game.stdout.decode("utf-8", "replace")
        check("exit code 0, no crash and no hang", rc == 0, "exit code %s" % rc)
        check("the banner, then one line that speech was not available",
              e2e.banner_ok(game.stdout.split(b"A felolvas")[0]) and
              out.count("A felolvasás nem volt elérhető") == 1, repr(out[-200:]))
    finally:
        game.remove()


def main():
    exe, linux = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    e2e.SCREEN = xscreen.Screen()
    scenario_title_time(exe)
    e2e.scenario_play(exe, WINE_ENV, [WINE])
    linux_data, linux_percent = e2e.scenario_solve(linux)
    wine_data, wine_percent = e2e.scenario_solve(exe, WINE_ENV, [WINE])
    if linux_data and wine_data and len(linux_data) == len(wine_data) == e2e.FILE_BYTES:
        # Only the result differs between two boards; everything else is the format.
        expected = linux_data[:21] + wine_percent.to_bytes(2, "little", signed=True) + \
            wine_data[23:25] + linux_data[25:]
        check("the exe's kalvo2.dat is byte for byte what the Linux build writes for "
              "the same name and result", wine_data == expected,
              "%s vs %s" % (wine_data[:25].hex(), expected[:25].hex()))
    else:
        check("both builds wrote their kalvo2.dat", False)
    scenario_no_font(exe)
    scenario_data_folder(exe, os.environ["WINEPREFIX"])
    scenario_speech(exe)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
