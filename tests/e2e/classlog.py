"""The class results log with the real program on a real X server.

    DISPLAY=:N python3 tests/e2e/classlog.py path/to/kalvora2

Off (no eredmenyek.csv): no name screen, no file. On (kalvora2 --naplo): "Ki játszik?"
before each board, the name carried to the hall of fame's name entry, one row for a
solved and one for a given-up board, a torn last line, a read-only log, a file a
spreadsheet saved back, and the report (kalvora2 --jelentes), also of the log with
files handed in from the browser beside it. The exit status is the number of failures.
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

import checks
import e2e
import xscreen
from colours import colour
from e2e import check, cp, shows_text, wait_for

ROOT = e2e.ROOT
HEADER = "\ufeffidőpont;név;felhasználó;gép;eredmény;jó;rossz;százalék;másodperc;tévesztések;fajták\r\n"
NAME = "Ödön Ő"
SCREEN = None


class Game:
    """One run of the program in a folder prepared beforehand."""

    def __init__(self, binary, folder, args=()):
        self.folder = folder
        self.process = subprocess.Popen([binary] + list(args), cwd=folder,
                                        env=dict(os.environ, SDL_AUDIODRIVER="dummy"),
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


def new_folder(log=None):
    folder = tempfile.mkdtemp(prefix="kalvora-classlog-")
    shutil.copy(os.path.join(e2e.ASSETS, "MYFONT.DAT"), folder)
    if log is not None:
        with open(os.path.join(folder, "eredmenyek.csv"), "wb") as f:
            f.write(log)
    return folder


def read(folder, name="eredmenyek.csv"):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def rows_of(data):
    text = data.decode("utf-8").lstrip("\ufeff").replace("\r\n", "\n")
    return [line.split(";") for line in text.split("\n")[1:] if line]


def is_who_plays(frame):
    return frame.index(118, 300) == colour.kCyan and frame.index(300, 200) == colour.kNavy and \
        shows_text(frame, 160, 180, cp("Ki játszik?"), colour.kWhite, colour.kNavy)


def shows_name(frame, name):
    return shows_text(frame, 288, 295, cp(name), colour.kYellow, colour.kNavy) and \
        shows_text(frame, 288 + 8 * len(name), 295, cp("?"), colour.kRed, colour.kNavy)


def start(binary, folder):
    game = Game(binary, folder)
    e2e.focus_window(SCREEN, xscreen.find_window("Kalvora 2"))
    check("title screen shown", wait_for(SCREEN, e2e.is_title, timeout=10) is not None)
    return game


def solve_board():
    """Finds every pair by trying; gives the number of wrong picks, or None."""
    return e2e.solve_by_trying(SCREEN)


def scenario_off(binary):
    print("-- log off: no name screen, no file")
    folder = new_folder()
    game = start(binary, folder)
    try:
        xscreen.keys("1")
        seen = []
        board = wait_for(SCREEN, lambda f: seen.append(is_who_plays(f)) or e2e.is_board(f))
        check("'1' deals the board at once", board is not None and not any(seen))
        xscreen.keys("Escape")
        check("Esc gives the board up", wait_for(SCREEN, e2e.is_title) is not None)
        xscreen.keys("Escape")
        check("exit code 0", game.finish() == 0)
        check("no eredmenyek.csv", read(folder) is None)
        check("nothing on the console beyond the banner", e2e.banner_ok(game.stdout))
    finally:
        game.kill()
        shutil.rmtree(folder, ignore_errors=True)


def scenario_on(binary):
    print("-- log on: --naplo, a solved and a given-up board, the name carried on")
    folder = tempfile.mkdtemp(prefix="kalvora-classlog-")
    shutil.copy(os.path.join(e2e.ASSETS, "MYFONT.DAT"), folder)
    p = subprocess.run([binary, "--naplo", folder], capture_output=True)
    out = p.stdout.decode("utf-8", "replace")
    check("--naplo FOLDER: exit code 0", p.returncode == 0, "exit code %d" % p.returncode)
    check("it names the file", os.path.join(os.path.realpath(folder), "eredmenyek.csv") in out, out)
    check("and says that nothing is sent", "sehova nem küldi el" in out)
    check("the file holds the header alone", read(folder) == HEADER.encode())
    p = subprocess.run([binary, "--naplo", folder], capture_output=True)
    check("--naplo again leaves it as it is", p.returncode == 0 and read(folder) == HEADER.encode())

    game = start(binary, folder)
    try:
        xscreen.keys("1")
        shown = wait_for(SCREEN, is_who_plays)
        check("'1' asks who plays", shown is not None and shows_name(shown, ""))
        xscreen.type_name(NAME)
        check("the typed name on the panel",
              wait_for(SCREEN, lambda f: shows_name(f, NAME), timeout=3) is not None)
        xscreen.keys("Return")
        check("Enter deals the board", wait_for(SCREEN, e2e.is_board) is not None)
        started = time.monotonic()
        wrong = solve_board()
        elapsed = time.monotonic() - started
        check("the board solved", wrong is not None)
        entry = wait_for(SCREEN, lambda f: shows_name(f, NAME), timeout=3)
        check("the hall of fame's name entry starts with that name", entry is not None)
        data = read(folder) or b""
        check("the row is in the file before the name is confirmed", len(rows_of(data)) == 1)
        xscreen.keys("Return")
        listed = wait_for(SCREEN, e2e.is_list)
        check("Enter keeps it: place 1 of the list",
              listed is not None and shows_text(listed, 149, 175, cp(NAME), colour.kGreen,
                                                colour.kDarkGreen))
        xscreen.keys("space")
        check("back on the title", wait_for(SCREEN, e2e.is_title) is not None)

        xscreen.keys("1")
        check("the next '1' starts from the last name",
              wait_for(SCREEN, lambda f: is_who_plays(f) and shows_name(f, NAME)) is not None)
        xscreen.keys("Escape")
        check("Esc returns to the title without a board", wait_for(SCREEN, e2e.is_title) is not None)
        check("and writes no row", len(rows_of(read(folder))) == 1)

        xscreen.keys("1")
        wait_for(SCREEN, is_who_plays)
        xscreen.keys("BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                     "Return")
        check("an empty name deals the board too", wait_for(SCREEN, e2e.is_board) is not None)
        xscreen.keys("Escape")
        check("Esc gives it up", wait_for(SCREEN, e2e.is_title) is not None)
        xscreen.keys("Escape")
        check("exit code 0", game.finish() == 0)
        check("the banner alone on the console", e2e.banner_ok(game.stdout), repr(game.stdout[-120:]))

        data = read(folder)
        check("the file still starts with the header", data.startswith(HEADER.encode()))
        check("every line ends with CRLF", data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b""))
        rows = rows_of(data)
        check("two rows: the solved and the given-up board", len(rows) == 2, "%d rows" % len(rows))
        if len(rows) == 2:
            solved, given_up = rows
            percent = (200 * 8 + 8 + wrong) // (2 * (8 + wrong))
            check("solved: name, kész, 8 good, %d wrong, %d %%" % (wrong, percent),
                  solved[1] == NAME and solved[4] == "kész" and solved[5:8] ==
                  ["8", str(wrong), str(percent)], repr(solved[:9]))
            check("its seconds as counted", abs(int(solved[8]) - elapsed) <= 2, solved[8])
            picks = [p for p in solved[9].lstrip("'").split(" | ") if p]
            kinds = [k for k in solved[10].split(" | ") if k]
            check("one text pair and one kind pair for each wrong pick",
                  len(picks) == wrong and len(kinds) == wrong and all(" ≠ " in p for p in picks))
            check("the login and the machine", solved[2] != "" and solved[3] != "")
            check("given up: no name, feladta, nothing counted",
                  given_up[1] == "" and given_up[4] == "feladta" and given_up[5:8] == ["0", "0", "0"]
                  and given_up[9:] == ["", ""], repr(given_up))

        p = subprocess.run([binary, "--jelentes", folder], capture_output=True)
        html = read(folder, "eredmenyek.html") or b""
        check("--jelentes: exit code 0 and the page", p.returncode == 0 and html.startswith(b"<!DOCTYPE html>"))
        check("the page names the pupil", ("<td>%s</td>" % NAME).encode() in html)

        # Two pupils' files handed in from the browser beside the log, one of them twice.
        anna = (HEADER + "2026-01-05T17:02:11+01:00;Anna;;;kész;8;1;89;75;a²-b² ≠ (a-b)²;1:2\r\n"
                "2026-01-05T17:05:40+01:00;Anna;;;kész;8;0;100;61;;\r\n").encode()
        bela = (HEADER + "2026-01-06T18:00:00+01:00;Béla;;;feladta;2;1;67;30;(a+b)² ≠ a² + ab;4:9\r\n").encode()
        for name, data in (("eredmenyek-Anna-2026-01-05.csv", anna), ("eredmenyek-Béla-2026-01-06.csv", bela),
                           ("eredmenyek-Anna-2026-01-05 (1).csv", anna)):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        p = subprocess.run([binary, "--jelentes", folder], capture_output=True)
        html = (read(folder, "eredmenyek.html") or b"").decode("utf-8", "replace")
        out = p.stdout.decode("utf-8", "replace")
        check("--jelentes with the handed-in files: exit code 0, four files read, the twice handed-in rows once",
              p.returncode == 0 and "Beolvasott fájlok: 4, bennük 7 sor; 2 sor egy előző fájlban is szerepelt" in out, out)
        check("five boards of four pupils, Anna's two counted once",
              "Feladatok<b>5</b>" in html and "Tanulók<b>4</b>" in html and
              "<tr><td>Anna</td><td>2</td><td>2</td><td>100</td><td>61</td>" in html)
        check("the last section names each file, the copy as already read",
              "<li><b>eredmenyek.csv</b>: 2 sor." in html and
              "<li><b>eredmenyek-Anna-2026-01-05 (1).csv</b>: 2 sor, mind szerepelt egy előző fájlban is." in html and
              "<li><b>eredmenyek-Béla-2026-01-06.csv</b>: 1 sor." in html)
        keep = os.environ.get("KALVORA_E2E_ARTIFACTS")
        if keep:
            shutil.copy(os.path.join(folder, "eredmenyek.csv"), os.path.join(keep, "classlog-e2e.csv"))
    finally:
        game.kill()
        shutil.rmtree(folder, ignore_errors=True)


def give_up_one(binary, folder):
    game = start(binary, folder)
    try:
        xscreen.keys("1")
        wait_for(SCREEN, is_who_plays)
        xscreen.keys("a", "Return")
        wait_for(SCREEN, e2e.is_board)
        xscreen.keys("Escape")
        wait_for(SCREEN, e2e.is_title)
        xscreen.keys("Escape")
        code = game.finish()
        return code, game.stdout.decode("utf-8", "replace")
    finally:
        game.kill()


def scenario_torn_and_saved_back(binary):
    print("-- a torn last line, a file a spreadsheet saved back")
    torn = HEADER.encode() + "2026-12-25T10:15:03+01:00;Anna;a;pc;kész;8;0;100;5".encode()
    folder = new_folder(torn)
    try:
        code, _ = give_up_one(binary, folder)
        data = read(folder)
        check("exit code 0", code == 0)
        check("the torn line left as it was, ended", data.startswith(torn + b"\r\n"))
        rows = rows_of(data)
        check("the new row on a line of its own", len(rows) == 2 and rows[1][1] == "a" and rows[1][4] == "feladta")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    with open(os.path.join(ROOT, "tests", "classlog", "fixtures", "libreoffice_hu.csv"), "rb") as f:
        saved = f.read()
    folder = new_folder(saved)
    try:
        code, _ = give_up_one(binary, folder)
        data = read(folder)
        check("saved back by LibreOffice: the row appended after it",
              code == 0 and data.startswith(saved) and data[len(saved):].count(b"\r\n") == 1 and
              b";a;" in data[len(saved):])
        p = subprocess.run([binary, "--jelentes", folder], capture_output=True)
        html = read(folder, "eredmenyek.html") or b""
        check("and the report reads all seven rows", p.returncode == 0 and b"Feladatok<b>7</b>" in html and
              "minden sora olvasható".encode() in html)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def scenario_read_only(binary):
    print("-- a read-only log")
    folder = new_folder(HEADER.encode())
    path = os.path.join(folder, "eredmenyek.csv")
    os.chmod(path, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
    try:
        code, out = give_up_one(binary, folder)
        check("the game goes on: exit code 0", code == 0, "exit code %s" % code)
        check("the file unchanged", read(folder) == HEADER.encode())
        lines = out.replace("\r\n", "\n").split("\n")
        check("one Hungarian line at the end says why",
              lines.count("Az eredménynaplót nem sikerült írni: a fájl vagy a mappa írásvédett.") == 1,
              repr(out[-200:]))
        check("the hall of fame saved as always", len(read(folder, "kalvo2.dat") or b"") == 250)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def scenario_report_without_log(binary):
    print("-- --jelentes without a log")
    folder = new_folder()
    try:
        p = subprocess.run([binary, "--jelentes", folder], capture_output=True)
        out = p.stdout.decode("utf-8", "replace")
        check("exit code 1 and how to turn it on", p.returncode == 1 and "--naplo" in out, out)
        check("no page", read(folder, "eredmenyek.html") is None)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    global SCREEN
    binary = os.path.abspath(sys.argv[1])
    SCREEN = xscreen.Screen()
    e2e.SCREEN = SCREEN
    scenario_report_without_log(binary)
    scenario_off(binary)
    scenario_on(binary)
    scenario_torn_and_saved_back(binary)
    scenario_read_only(binary)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
