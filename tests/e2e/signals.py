"""SIGHUP (a closed terminal, a session logged out) and SIGQUIT on every screen of the
real program: each ends the game in order, as SIGTERM and a closed window do, with the
banner, exit code 0 and what the player achieved in the file.

    DISPLAY=:N python3 tests/e2e/signals.py path/to/kalvora2
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import checks
import e2e
import xscreen
from e2e import check, wait_for, is_title, is_list, is_board, cp

NAME = "Jani"
MASTERS = (bytes([6]) + b"Mester" + bytes(14) + (100).to_bytes(2, "little") +
           (0).to_bytes(2, "little")) * 10


class Game(e2e.Game):
    """A run in a fresh folder that may hold a table before the program starts."""

    def __init__(self, binary, table=None):
        self.folder = tempfile.mkdtemp(prefix="kalvora-e2e-")
        shutil.copy(os.path.join(e2e.ASSETS, "MYFONT.DAT"), self.folder)
        if table is not None:
            with open(os.path.join(self.folder, "kalvo2.dat"), "wb") as f:
                f.write(table)
        environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen([binary], cwd=self.folder, env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.stdout = self.stderr = b""


def focus(screen):
    e2e.focus_window(screen, xscreen.find_window("Kalvora 2"))
    return wait_for(screen, is_title, timeout=10) is not None


def solve(screen):
    """Finds the pairs of the board on the screen by trying; true once the result shows."""
    return e2e.solve_by_trying(screen) is not None


def name_prompt(frame):
    return e2e.shows_text(frame, 288, 295, cp("?"), e2e.colour.kRed, e2e.colour.kNavy)


def to_board(screen):
    xscreen.keys("1")
    return wait_for(screen, is_board) is not None


def to_name_entry(screen):
    return to_board(screen) and solve(screen) and wait_for(screen, name_prompt) is not None


def to_list_after_name(screen):
    if not to_name_entry(screen):
        return False
    xscreen.type_name(NAME)
    xscreen.keys("Return")
    return wait_for(screen, is_list) is not None


def to_result_message(screen):
    # The message stands on the panel where a qualifying result would ask for a name.
    return to_board(screen) and solve(screen) and wait_for(
        screen, lambda f: f.index(300, 200) == e2e.colour.kNavy and not name_prompt(f)) is not None


def scenario(binary, screen, what, sig, reach, table=None, named=False):
    print("-- %s on the %s" % (signal.Signals(sig).name, what))
    game = Game(binary, table)
    try:
        if not check("title screen shown", focus(screen)):
            return
        if not check("the %s reached" % what, reach(screen)):
            e2e.save_screenshot(screen, "signal-" + what.replace(" ", "-"))
            return
        os.kill(game.process.pid, sig)
        rc = game.finish()
        check("exit code 0", rc == 0, "exit code %s" % rc)
        check("the banner on stdout", e2e.banner_ok(game.stdout), repr(game.stdout[:80]))
        data = game.file("kalvo2.dat") or b""
        if named:
            check("the named result saved at place 1",
                  data[:1 + len(NAME)] == bytes([len(NAME)]) + cp(NAME), data[:8].hex())
        else:
            expected = table if table is not None else e2e.DEFAULT_RECORD * 10
            check("the table as it was", data == expected, "%d bytes" % len(data))
    finally:
        game.remove()


def main():
    binary = os.path.abspath(sys.argv[1])
    screen = xscreen.Screen()
    started = time.monotonic()
    scenario(binary, screen, "title screen", signal.SIGHUP, lambda s: True)
    scenario(binary, screen, "title screen", signal.SIGQUIT, lambda s: True)
    scenario(binary, screen, "list from the menu", signal.SIGHUP,
             lambda s: (xscreen.keys("2"), wait_for(s, is_list) is not None)[1])
    scenario(binary, screen, "board", signal.SIGHUP, to_board)
    scenario(binary, screen, "board", signal.SIGQUIT, to_board)
    scenario(binary, screen, "result message", signal.SIGHUP, to_result_message, table=MASTERS)
    scenario(binary, screen, "name entry", signal.SIGHUP,
             lambda s: to_name_entry(s) and (xscreen.type_name(NAME) or True) and wait_for(
                 s, lambda f: e2e.shows_text(f, 288, 295, cp(NAME), e2e.colour.kYellow,
                                             e2e.colour.kNavy)) is not None, named=True)
    scenario(binary, screen, "list after the name", signal.SIGHUP, to_list_after_name, named=True)
    print("%d failure(s) in %.0f s" % (checks.failures, time.monotonic() - started))
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
