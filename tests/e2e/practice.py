"""Practice with the real program on a real X server.

    DISPLAY=:N python3 tests/e2e/practice.py path/to/kalvora2

Off (no gyakorlas.txt): the game's own title, "3" does nothing. On (kalvora2
--gyakorlas FOLDER): the title with its fourth button, pixel for pixel its golden
frame; "3" deals a board without a clock; a wrong pick keeps both cards marked until
the next key and shows why they differ; a pair its steps; F3 shows a hint and counts it; the board solved by trying shows the
practice result; kalvo2.dat keeps its bytes and its time. A practice board at rest
wakes the process not once in 3 s (strace -f), a timed one for its clock. A
gyakorlas.txt with lines
the game cannot read: one console line each at the end. The exit status is the number
of failures.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import checks
import e2e
import wakeups
import xscreen
from colours import colour
from e2e import check, cp, shows_text, wait_for

SCREEN = None
SECOND_LINE = "Gyakorlás: nincs időmérés. F3: súgó, ESC: vége."
# The names the hints start with.
HINT_NAMES = ["két tag összegének négyzete", "két tag különbségének négyzete",
              "két tag összegének és különbségének szorzata", "négyzetre emelés",
              "egytagú kifejezések szorzata", "kiemelés"]


class Game:
    """One run of the program in a folder prepared beforehand."""

    def __init__(self, binary, folder, audio="dummy"):
        self.process = subprocess.Popen([binary], cwd=folder,
                                        env=dict(os.environ, SDL_AUDIODRIVER=audio),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.stdout = b""

    def finish(self, timeout=20):
        try:
            self.stdout, _ = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.stdout, _ = self.process.communicate()
        return self.process.returncode

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def new_folder():
    folder = tempfile.mkdtemp(prefix="kalvora-practice-")
    shutil.copy(os.path.join(e2e.ASSETS, "MYFONT.DAT"), folder)
    return folder


def start(binary, folder, audio="dummy"):
    game = Game(binary, folder, audio)
    e2e.focus_window(SCREEN, xscreen.find_window("Kalvora 2"))
    title = wait_for(SCREEN, e2e.is_title, timeout=10)
    check("title screen shown", title is not None)
    return game, title


def console_lines(out):
    return out.decode("utf-8", "replace").replace("\r\n", "\n").split("\n")


def is_practice_board(frame):
    return e2e.is_board(frame) and \
        shows_text(frame, 30, 38, cp(SECOND_LINE), colour.kOrange, colour.kDarkGreen)


def shows_count(frame, x_end, y, n, ink):
    text = str(n)
    return shows_text(frame, x_end - 8 * len(text), y, cp(text), ink, colour.kDarkGreen)


def shows_hint(frame):
    return any(shows_text(frame, 8, 376, cp(name + ":"), colour.kYellow, colour.kDarkGreen)
               for name in HINT_NAMES)


def is_result(frame):
    return frame.index(118, 300) == colour.kCyan and frame.index(300, 200) == colour.kNavy


def pick(cursor, a, b, wrong_before):
    """Picks a and b: 'matched', 'wrong' (both cards still marked once the wrong answer
    is counted), 'finished', or 'timeout'."""
    xscreen.keys(*(cursor.go(*a) + ["Return"] + cursor.go(*b) + ["Return"]))
    end = time.monotonic() + 5
    while time.monotonic() < end:
        frame = SCREEN.frame()
        if is_result(frame):
            return "finished"
        la, lb = e2e.card_look(frame, *a), e2e.card_look(frame, *b)
        if la == lb == "matched":
            return "matched"
        if shows_count(frame, 230, 430, wrong_before + 1, colour.kRed):
            return "wrong" if la == lb == "selected" else "wrong, not marked"
    e2e.save_screenshot(SCREEN, "practice-pick-timeout")
    return "timeout"


def solve(cursor, checks):
    """Every pair by trying; each wrong pick and each pair are checked on the way. Gives
    the number of wrong picks once the result shows, or None."""
    def checked_pick(a, b):
        outcome = pick(cursor, a, b, checked_pick.wrong)
        if outcome == "matched":
            checks["pair"](a, b)
        elif outcome == "wrong":
            checked_pick.wrong += 1
            checks["wrong"](a, b)
        elif outcome != "finished":
            check("a wrong pick keeps both cards marked", False, outcome)
        return outcome
    checked_pick.wrong = 0
    return e2e.try_every_pair(checked_pick, not_a_pair="wrong")


def scenario_off(binary):
    print("-- practice off: the game's own title, '3' does nothing")
    folder = new_folder()
    game, title = start(binary, folder)
    try:
        golden = e2e.read_golden("title")
        e2e.check_golden(title, golden, "every pixel as the golden title frame")
        xscreen.keys("3")
        time.sleep(0.5)
        check("'3' changes nothing", e2e.matches_golden(SCREEN.frame(), golden)[0] == 0)
        xscreen.keys("Escape")
        check("exit code 0", game.finish() == 0)
        check("the banner alone on the console", e2e.banner_ok(game.stdout))
    finally:
        game.kill()
        shutil.rmtree(folder, ignore_errors=True)


def scenario_on(binary):
    print("-- practice on: --gyakorlas, a board without a clock, a wrong pick, F3, a pair")
    folder = new_folder()
    p = subprocess.run([binary, "--gyakorlas", folder], capture_output=True)
    out = p.stdout.decode("utf-8", "replace")
    path = os.path.join(os.path.realpath(folder), "gyakorlas.txt")
    check("--gyakorlas FOLDER: exit code 0, the file named", p.returncode == 0 and path in out, out)
    game, title = start(binary, folder)
    try:
        e2e.check_golden(title, e2e.read_golden("practice_title"),
                         "the title with its fourth button, pixel for pixel")
        hall = os.path.join(folder, "kalvo2.dat")
        with open(hall, "rb") as f:
            hall_bytes = f.read()
        hall_time = os.stat(hall).st_mtime_ns

        xscreen.keys("3")
        board = wait_for(SCREEN, is_practice_board)
        check("'3' deals a practice board", board is not None)
        check("its panel shows the hints, no time",
              board is not None and
              shows_text(board, 340, 430, cp("Súgók száma:     0"), colour.kOrange,
                         colour.kDarkGreen))
        cursor = e2e.Cursor()
        seen = {"wrong": False, "pair": False}

        def after_wrong(a, b):
            if seen["wrong"]:
                return
            seen["wrong"] = True
            time.sleep(0.4)
            check("both cards stay marked after the low tone",
                  e2e.looks(SCREEN, [a, b]) == ["selected", "selected"])
            check("the feedback area says why they differ",
                  shows_text(SCREEN.frame(), 8, 376, cp("Nem egyenlők: ha a = "), colour.kWhite,
                             colour.kDarkGreen))
            # F3 unmarks both, then shows the hint of the card under the cursor.
            xscreen.keys("F3")
            hinted = wait_for(SCREEN, lambda f: shows_hint(f) and
                              shows_count(f, 484, 430, 1, colour.kOrange), timeout=3)
            check("the next key unmarks both", e2e.looks(SCREEN, [a, b]) == ["released", "released"])
            check("F3: the hint in the feedback area, counted on the panel", hinted is not None)
            if hinted is not None:
                e2e.save_screenshot(SCREEN, "practice-hint")

        def after_pair(a, b):
            if not seen["pair"]:
                seen["pair"] = True
                check("a pair clears both cells", e2e.looks(SCREEN, [a, b]) == ["matched", "matched"])
                steps = wait_for(SCREEN, lambda f: f.count(8, 376, 631, 407, colour.kGreen) > 0,
                                 timeout=3)
                check("and the feedback area shows its steps in green", steps is not None)
                if steps is not None:
                    e2e.save_screenshot(SCREEN, "practice-steps")

        wrong_picks = solve(cursor, {"wrong": after_wrong, "pair": after_pair})
        check("the board solved by trying", wrong_picks is not None)
        check("a wrong pick and a pair were seen", seen["wrong"] and seen["pair"])
        result = wait_for(SCREEN, is_result)
        check("the practice result: the figures and the hints",
              result is not None and
              shows_text(result, 160, 245, cp("Jó válaszok száma:      8"), colour.kGreen,
                         colour.kNavy) and
              shows_text(result, 160, 305, cp("Súgók száma:            1"), colour.kOrange,
                         colour.kNavy))
        if result is not None:
            e2e.save_screenshot(SCREEN, "practice-result")
        xscreen.keys("space")
        check("a key leads back to the title, not to a name entry",
              wait_for(SCREEN, e2e.is_title) is not None)
        xscreen.keys("Escape")
        check("exit code 0", game.finish() == 0)
        check("the banner alone on the console", e2e.banner_ok(game.stdout))
        with open(hall, "rb") as f:
            check("kalvo2.dat keeps its bytes", f.read() == hall_bytes)
        check("and its time", os.stat(hall).st_mtime_ns == hall_time)
    finally:
        game.kill()
        shutil.rmtree(folder, ignore_errors=True)


def scenario_at_rest(binary):
    print("-- a practice board at rest never wakes the process; a timed one, for its clock")
    folder = new_folder()
    subprocess.run([binary, "--gyakorlas", folder], capture_output=True)
    # No audio device: its thread would wake the process on its own.
    game, title = start(binary, folder, audio="none")
    try:
        xscreen.keys("3")
        check("a practice board", wait_for(SCREEN, is_practice_board) is not None)
        xscreen.keys("Right")
        time.sleep(0.5)
        practice = wakeups.measure(game.process.pid, 3)
        check("no wake-up in 3 s on the practice board", practice.wakeups_per_second() == 0,
              practice.by_thread())
        xscreen.keys("Escape")
        check("Esc gives it up", wait_for(SCREEN, e2e.is_title) is not None)
        xscreen.keys("1")
        check("a timed board", wait_for(SCREEN, e2e.is_board) is not None)
        time.sleep(0.5)
        timed = wakeups.measure(game.process.pid, 3)
        check("the timed board wakes for its clock (%.1f/s)" % timed.wakeups_per_second(),
              timed.wakeups_per_second() >= 0.5, timed.by_thread())
        xscreen.keys("Escape")
        wait_for(SCREEN, e2e.is_title)
        xscreen.keys("Escape")
        check("exit code 0", game.finish() == 0)
    finally:
        game.kill()
        shutil.rmtree(folder, ignore_errors=True)


def scenario_bad_lines(binary):
    print("-- a gyakorlas.txt with lines the game cannot read")
    folder = new_folder()
    with open(os.path.join(folder, "gyakorlas.txt"), "wb") as f:
        f.write("\ufeff# csak kettő\r\n4  (a+b)²\r\nnégy\r\n5\r\n99\r\n".encode())
    game, title = start(binary, folder)
    try:
        check("practice offered", e2e.matches_golden(title, e2e.read_golden("practice_title"))[0] == 0)
        xscreen.keys("3")
        check("'3' deals a board", wait_for(SCREEN, is_practice_board) is not None)
        xscreen.keys("Escape")
        wait_for(SCREEN, e2e.is_title)
        xscreen.keys("Escape")
        check("exit code 0", game.finish() == 0)
        lines = console_lines(game.stdout)
        named = [line for line in lines if line.startswith("A gyakorlas.txt")]
        check("one line each for lines 3 and 5, after the banner",
              len(named) == 2 and '"négy"' in named[0] and "5. sora" in named[1] and
              lines.index(named[0]) > 3, repr(lines))
    finally:
        game.kill()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    global SCREEN
    binary = os.path.abspath(sys.argv[1])
    SCREEN = xscreen.Screen()
    e2e.SCREEN = SCREEN
    scenario_off(binary)
    scenario_on(binary)
    scenario_at_rest(binary)
    scenario_bad_lines(binary)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
