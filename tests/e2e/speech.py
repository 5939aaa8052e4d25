"""The whole program played by ear: speech on, real key events on a virtual X screen, and
a speech-dispatcher of the test's own that writes down every sentence and its language.

    DISPLAY=:N python3 tests/e2e/speech.py path/to/kalvora2

The player reads the sixteen cards from what is said, works out the pairs from the
readings alone (each reading evaluated for two pairs of numbers), makes one wrong pick,
presses F1 and F2, solves the board, types a name with accents and hears the list.
Checks the sentences in the order a player hears them, then that without a daemon the
game plays silently and says so once at the end, and that without --felolvasas nothing
is said. Prints the transcript; the exit status is the number of failures.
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
import wakeups
import xscreen
from e2e import check

HERE = os.path.dirname(os.path.abspath(__file__))
CAPTURE = os.path.join(os.path.dirname(HERE), "speech", "capture-speechd.sh")
NAME = "Kő Űr"

TITLE = "Kalvora 2, algebrai kifejezések. Egyes: Start. Kettes: Legjobbak névsora. Esc: Vége."
TASK = ("Új feladat, négy sor és négy oszlop. Keresd meg azokat a párokat, amelyek egyenlők "
        "egymással. ")
ORDINALS = ["első", "második", "harmadik", "negyedik", "ötödik", "hatodik", "hetedik",
            "nyolcadik", "kilencedik", "tizedik"]


# ---- A listener's understanding of a reading ------------------------------------------

UNITS = ["", "egy", "kettő", "három", "négy", "öt", "hat", "hét", "nyolc", "kilenc"]
TENS = ["", "tíz", "húsz", "harminc", "negyven", "ötven", "hatvan", "hetven", "nyolcvan",
        "kilencven"]
TEEN_PREFIX = {1: "tizen", 2: "huszon"}


def number_words():
    """Hungarian words of 1..99 as a listener knows them, 'két' as well as 'kettő'."""
    words = {}
    for n in range(1, 100):
        tens, units = divmod(n, 10)
        for unit in ({UNITS[units], "két"} if units == 2 else {UNITS[units]}):
            head = TEEN_PREFIX.get(tens, TENS[tens]) if units else TENS[tens]
            words[head + unit] = n
    return words


NUMBERS = number_words()


class Listener:
    """Evaluates a spoken reading for numbers a and b: 'zárójelben' opens a bracket that
    a comma or the end closes, ', az egész négyzeten' squares what stands before it."""

    def __init__(self, reading, a, b):
        self.words = reading.replace(",", " , ").split()
        self.at = 0
        self.a, self.b = a, b

    def value(self):
        v = self.sum(False)
        if self.next(", az egész négyzeten"):
            v *= v
        if self.at != len(self.words):
            raise ValueError("unheard words: %s" % self.words[self.at:])
        return v

    def next(self, phrase):
        want = phrase.replace(",", " , ").split()
        if self.words[self.at:self.at + len(want)] == want:
            self.at += len(want)
            return True
        return False

    def sum(self, in_bracket):
        sign = -1 if self.next("mínusz") else 1
        total = 0
        while True:
            total += sign * self.product(in_bracket)
            if self.next("plusz"):
                sign = 1
            elif self.next("mínusz"):
                sign = -1
            else:
                return total

    def product(self, in_bracket):
        v = self.factor()
        while True:
            if self.next("szorozva") or (not in_bracket and self.next(", szorozva")):
                v *= self.factor()
            elif self.at < len(self.words) and (self.words[self.at] in ("a", "b") or
                                                self.words[self.at] in NUMBERS):
                v *= self.factor()
            else:
                return v

    def factor(self):
        w = self.words[self.at]
        self.at += 1
        if w == "zárójelben":
            v = self.sum(True)
            if self.next(", az egész négyzeten"):
                v *= v
            return v
        v = {"a": self.a, "b": self.b}.get(w, NUMBERS.get(w))
        if v is None:
            raise ValueError("unknown word %r" % w)
        if self.next("négyzet"):
            v *= v
        return v


def meaning(reading):
    return tuple(Listener(reading, a, b).value() for a, b in ((3, 7), (-5, 2), (11, -4)))


# ---- The captured sentences -------------------------------------------------------------


class Ear:
    """What the capturing daemon was asked to say, line by line, as it arrives."""

    def __init__(self, folder):
        self.file = os.path.join(folder, "said.txt")
        self.heard = 0  # sentences already taken by the test
        self.transcript = []

    def sentences(self):
        with open(self.file, encoding="utf-8") as f:
            return [line.rstrip("\n").split("|", 1) for line in f if not line.startswith("end|")]

    def hear(self, timeout=5.0):
        """The next sentence said, as (language, text), or None."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            said = self.sentences()
            if len(said) > self.heard:
                self.heard += 1
                language, text = said[self.heard - 1]
                self.transcript.append(text)
                return language, text
            time.sleep(0.01)
        return None

    def expect(self, what, test, timeout=5.0):
        """Checks that the next sentence passes test (a text or a function); gives it."""
        got = self.hear(timeout)
        text = got[1] if got else None
        ok = got is not None and got[0] == "hu" and (test(text) if callable(test) else text == test)
        check(what, ok, "heard %r in %s" % (text, got[0] if got else None) if not ok else "")
        return text if ok else None

    def silence(self, seconds=0.5):
        time.sleep(seconds)
        return len(self.sentences()) == self.heard


def start_daemon(seconds="0"):
    folder = tempfile.mkdtemp(prefix="kspd-")
    r = subprocess.run([CAPTURE, folder, seconds])
    if r.returncode != 0:
        return None, None
    return folder, "unix_socket:" + os.path.join(folder, "run", "speech-dispatcher", "speechd.sock")


def stop_daemon(folder):
    try:
        with open(os.path.join(folder, "daemon.pid")) as f:
            os.kill(int(f.read()), 15)
    except (OSError, ValueError):
        pass
    time.sleep(0.2)
    shutil.rmtree(folder, ignore_errors=True)


# Wake-ups measured on the way, by screen.
WAKEUPS = {}


def described(game, figures):
    """The figures by thread, with the threads' names."""
    names = []
    for tid in os.listdir("/proc/%d/task" % game.process.pid):
        try:
            with open("/proc/%d/task/%s/comm" % (game.process.pid, tid)) as f:
                names.append("%s=%s" % (tid, f.read().strip()))
        except OSError:
            pass
    return figures.by_thread() + "; threads " + ", ".join(names)


CELL = re.compile(r"^(\w+) sor, (\w+) oszlop: (.*)\.$")


def cell_reading(text):
    """(column, row, reading) of a cursor sentence, or None."""
    m = CELL.match(text or "")
    if not m:
        return None
    row, column = ORDINALS.index(m.group(1).lower()), ORDINALS.index(m.group(2))
    return column, row, m.group(3)


def go(cursor, column, row):
    """The arrow keys from the cursor to the cell; moves the cursor."""
    keys = ["Right"] * max(0, column - cursor[0]) + ["Left"] * max(0, cursor[0] - column) + \
        ["Down"] * max(0, row - cursor[1]) + ["Up"] * max(0, cursor[1] - row)
    cursor[:] = [column, row]
    return keys


def walk(ear, cursor, column, row):
    """Moves to the cell one key at a time, hearing each new cell; gives the last reading."""
    reading = None
    for key in go(list(cursor), column, row):
        xscreen.keys(key)
        step = {"Right": (1, 0), "Left": (-1, 0), "Down": (0, 1), "Up": (0, -1)}[key]
        cursor[0] += step[0]
        cursor[1] += step[1]
        text = ear.expect("an arrow says the new cell (%d, %d)" % tuple(cursor),
                          lambda t: (cell_reading(t) or (None, None))[:2] == tuple(cursor))
        reading = cell_reading(text)[2] if text else None
    return reading


def scenario_by_ear(binary):
    print("-- a whole board played by ear, with speech-dispatcher capturing")
    folder, address = start_daemon()
    if not check("a capturing speech-dispatcher starts", folder is not None):
        return None
    ear = Ear(folder)
    game = None
    try:
        # No audio device: its thread would wake the process on its own.
        env = {"SDL_AUDIODRIVER": "none", "SPEECHD_ADDRESS": address}
        game, window, title = e2e.start_on_title(binary, e2e.SCREEN, env, args=["--felolvasas"])
        ear.expect("the title, its subtitle and its three keys", TITLE)
        time.sleep(0.5)
        figures = wakeups.measure(game.process.pid, 3)
        WAKEUPS["title, speech on"] = figures
        check("title screen with speech on: no wake-ups", figures.wakeups_per_second() == 0,
              described(game, figures))

        xscreen.keys("1")
        text = ear.expect("a new board: its size, the task and the first card",
                          lambda t: t.startswith(TASK + "Első sor, első oszlop: "))
        cards = {}
        if text:
            cards[(0, 0)] = cell_reading(text[len(TASK):])[2]
        cursor = [0, 0]
        xscreen.keys("Up")
        ear.expect("an arrow against the top edge says the edge", "A tábla teteje.")
        # Every card, row by row in a snake, from what is said.
        for row in range(4):
            columns = range(4) if row % 2 == 0 else range(3, -1, -1)
            for column in columns:
                if (column, row) in cards:
                    continue
                cards[(column, row)] = walk(ear, cursor, column, row)
        xscreen.keys("F1")
        ear.expect("F1 says where the cursor is and its card",
                   lambda t: cell_reading(t) == (cursor[0], cursor[1], cards[tuple(cursor)]))
        xscreen.keys("F2")
        ear.expect("F2 says the panel",
                   lambda t: re.match(r"^Jó válaszok száma: 0, rossz válaszok száma: 0, "
                                      r"eredményesség: 0 százalék, idő: \d+ másodperc\.$", t))

        heard = {}
        try:
            for c, reading in cards.items():
                heard.setdefault(meaning(reading), []).append(c)
        except (ValueError, IndexError, TypeError) as e:
            check("every reading can be followed", False, str(e))
            return None
        pairs = list(heard.values())
        check("the readings alone give eight pairs", sorted(len(p) for p in pairs) == [2] * 8,
              str(sorted(heard.values())))
        if sorted(len(p) for p in pairs) != [2] * 8:
            return None

        # One wrong pick: a card and a card of another pair.
        a, b = pairs[0][0], pairs[1][0]
        walk(ear, cursor, *a)
        xscreen.keys("Return")
        ear.expect("Enter on a card: selected", "Kiválasztva.")
        walk(ear, cursor, *b)
        xscreen.keys("Return")
        ear.expect("two cards of different pairs: no pair", "Nem pár.")
        check("the board keeps its state meanwhile", game.process.poll() is None)

        for i, (a, b) in enumerate(pairs):
            walk(ear, cursor, *a)
            xscreen.keys("Return")
            ear.expect("Enter on a card: selected", "Kiválasztva.")
            walk(ear, cursor, *b)
            xscreen.keys("Return")
            left = 7 - i
            ear.expect("a pair, with the pairs left" if left else "the last pair",
                       "Pár! Még %d pár van hátra." % left if left else
                       "Pár! Megvan mind a nyolc pár.")
            if i == 3:
                xscreen.keys("F2")
                ear.expect("F2 in the middle of the board",
                           lambda t: t.startswith("Jó válaszok száma: 4, rossz válaszok száma: 1, "
                                                  "eredményesség: 80 százalék, idő: "))
            if i == 4:
                WAKEUPS["board, speech on"] = wakeups.measure(game.process.pid, 3)
        ear.expect("the result: solved, the four figures and the place",
                   lambda t: re.match(
                       r"^Gratulálok! Sikerült megoldanod ezt a feladatot\. Jó válaszok száma: 8, "
                       r"rossz válaszok száma: 1, eredményesség: 89 százalék, idő: \d+ másodperc\. "
                       r"Az eredményességed és az időd alapján bekerültél a legjobb tanulók "
                       r"névsorába, az első helyre\. Írd be a neved, majd nyomd meg az Entert\.$", t))

        echoes = {"K": "nagy K", "ő": "ő", " ": "szóköz", "Ű": "nagy Ű", "r": "r"}
        for ch in NAME:
            xscreen.type_name(ch)
            ear.expect("the name entry echoes %r" % ch, echoes[ch])
        xscreen.keys("BackSpace")
        ear.expect("Backspace says what it erased", "r törölve.")
        xscreen.type_name("r")
        ear.expect("the name entry echoes 'r' again", "r")
        xscreen.keys("Return")
        ear.expect("Enter says the name", "A neved: %s." % NAME)
        ear.expect("the list's title", "Legjobbak névsora.")
        ear.expect("place 1: the new name, its percent and seconds",
                   lambda t: re.match(r"^Első hely: Kő Űr, 89 százalék, \d+ másodperc\.$", t))
        for place in range(2, 11):
            ear.expect("place %d" % place, "%s hely: ismeretlen, 0 százalék, 999 másodperc." %
                       ORDINALS[place - 1].capitalize())
        time.sleep(0.5)
        figures = wakeups.measure(game.process.pid, 3)
        WAKEUPS["list, speech on"] = figures
        check("list with speech on: no wake-ups", figures.wakeups_per_second() == 0,
              described(game, figures))
        xscreen.keys("space")
        ear.expect("a key closes the list: the title again", TITLE)
        xscreen.keys("Escape")
        rc = game.finish()
        check("exit code 0", rc == 0, "exit code %s" % rc)
        check("the banner alone on the console: speech was there",
              e2e.banner_ok(game.stdout), repr(game.stdout[-200:]))
        check("nothing more is said after Esc", ear.silence())
        return ear.transcript
    finally:
        if game:
            game.remove()
        stop_daemon(folder)


def scenario_no_daemon(binary):
    print("-- speech on without a speech-dispatcher: silent play, one line at the end")
    missing = os.path.join(tempfile.mkdtemp(prefix="kspd-none-"), "speechd.sock")
    env = {"SDL_AUDIODRIVER": "dummy", "SPEECHD_ADDRESS": "unix_socket:" + missing}
    game, window, title = e2e.start_on_title(binary, e2e.SCREEN, env, args=["--felolvasas"])
    try:
        xscreen.keys("1")
        check("the board comes as always", e2e.wait_for(e2e.SCREEN, e2e.is_board) is not None)
        xscreen.keys("Right", "Return", "F1", "F2", "Escape")
        check("Esc leaves the board", e2e.wait_for(e2e.SCREEN, e2e.is_title) is not None)
        xscreen.keys("Escape")
        rc = game.finish()
        out = game.stdout.decode("utf-8", "replace")
        check("exit code 0", rc == 0, "exit code %s" % rc)
        check("one line says speech was not available",
              out.count("A felolvasás nem volt elérhető") == 1, repr(out[-300:]))
    finally:
        game.remove()
        shutil.rmtree(os.path.dirname(missing), ignore_errors=True)


def scenario_speech_off(binary):
    print("-- without --felolvasas nothing is said")
    folder, address = start_daemon()
    if not check("a capturing speech-dispatcher starts", folder is not None):
        return
    try:
        env = {"SDL_AUDIODRIVER": "none", "SPEECHD_ADDRESS": address}
        game, window, title = e2e.start_on_title(binary, e2e.SCREEN, env)
        try:
            xscreen.keys("1")
            e2e.wait_for(e2e.SCREEN, e2e.is_board)
            # Today's figure for the play loop, to hold the one with speech on against.
            xscreen.keys("Right", "Down", "Return")
            time.sleep(0.5)
            WAKEUPS["board, speech off"] = wakeups.measure(game.process.pid, 3)
            xscreen.keys("Right", "F1", "F2", "Escape")
            e2e.wait_for(e2e.SCREEN, e2e.is_title)
            xscreen.keys("Escape")
            rc = game.finish()
            check("exit code 0", rc == 0, "exit code %s" % rc)
            check("the banner alone on the console", e2e.banner_ok(game.stdout))
            check("nothing was said", Ear(folder).silence(0.3) and not Ear(folder).sentences())
        finally:
            game.remove()
    finally:
        stop_daemon(folder)


def main():
    binary = os.path.abspath(sys.argv[1])
    e2e.SCREEN = xscreen.Screen()
    transcript = scenario_by_ear(binary)
    scenario_no_daemon(binary)
    scenario_speech_off(binary)
    on, off = WAKEUPS.get("board, speech on"), WAKEUPS.get("board, speech off")
    if on and off:
        check("board with speech on wakes no more than without it (%.1f/s against %.1f/s)" %
              (on.wakeups_per_second(), off.wakeups_per_second()),
              on.wakeups_per_second() <= off.wakeups_per_second() + 0.5,
              "on: %s; off: %s" % (on.by_thread(), off.by_thread()))
    print("-- wake-ups per second, measured with strace -f for 3 s")
    for what, figures in WAKEUPS.items():
        print("      %-20s %.1f  (%s)" % (what, figures.wakeups_per_second(), figures.by_thread()))
    if transcript:
        print("-- what the pupil heard")
        for line in transcript:
            print("      " + line)
    print("%d failed" % checks.failures)
    return min(checks.failures, 100)


if __name__ == "__main__":
    sys.exit(main())
