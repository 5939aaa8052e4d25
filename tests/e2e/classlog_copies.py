"""Thirty copies of the real program in one folder with the class log on, each on a
virtual X screen of its own, giving their boards up at the same moment: the log then
holds thirty whole rows, each with its name and its pick, nothing torn.

    python3 tests/e2e/classlog_copies.py path/to/kalvora2 [COPIES]

Each copy is driven by a process of its own (this file with --copy): it gives its name
at "Ki játszik?", picks two cards, says "ready", and at the moment "go" names presses
Esc through XTEST and reports when the X server took the key. Prints "ok"/"FAIL" lines and the spread of
the Esc presses; the exit status is 1 when a check failed.
"""

import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import checks  # noqa: E402
import e2e  # noqa: E402
import xscreen  # noqa: E402
from classlog import HEADER, is_who_plays  # noqa: E402
from e2e import check, wait_for  # noqa: E402

COPIES = 30
# Far above the numbers the other scripts start from (90, 120), so that a run of them
# beside this one does not step over these screens.
FIRST_DISPLAY = 400
# Without this the copies did not end their boards together, and the rows prove nothing.
TOGETHER_MS = 100


def start_screens(count):
    """Starts count Xvfb screens of 640 x 480 (the game's frame at scale 1) on free
    display numbers; gives [(number, process)]. A number another run took between the
    look and the start makes that Xvfb exit, and a later number is tried."""
    screens = []
    display = FIRST_DISPLAY
    while len(screens) < count and display < FIRST_DISPLAY + 10 * count:
        batch = []
        while len(screens) + len(batch) < count and display < FIRST_DISPLAY + 10 * count:
            if not (os.path.exists("/tmp/.X11-unix/X%d" % display) or
                    os.path.exists("/tmp/.X%d-lock" % display)):
                batch.append((display, subprocess.Popen(
                    ["Xvfb", ":%d" % display, "-screen", "0", "640x480x24", "-nolisten", "tcp"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)))
            display += 1
        for number, xvfb in batch:
            for _ in range(250):
                if os.path.exists("/tmp/.X11-unix/X%d" % number) or xvfb.poll() is not None:
                    break
                time.sleep(0.02)
            if xvfb.poll() is None:
                screens.append((number, xvfb))
            else:
                xvfb.wait()
    return screens


def copy(binary, folder, name):
    """One copy on the screen of $DISPLAY; protocol lines on stdout, checks on stderr."""
    protocol = os.fdopen(os.dup(1), "w")
    # Buffered, so that each check line (flushed by check) is one write among the
    # thirty copies' lines.
    sys.stdout = open(2, "w", encoding="utf-8", closefd=False)
    e2e.SCREEN = screen = xscreen.Screen()
    keyboard = xscreen.Keyboard()
    escape = keyboard.keycode("Escape")
    keyboard.bind([(k, k[0].upper() + k[1:]) for k in xscreen.KEYSYMS.values()])
    game = subprocess.Popen([binary], cwd=folder, env=dict(os.environ, SDL_AUDIODRIVER="dummy"),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        window = xscreen.find_window("Kalvora 2", timeout=30)
        e2e.focus_window(screen, window)
        ok = check(name + ": title", wait_for(screen, e2e.is_title, timeout=30) is not None)
        if ok:
            xscreen.keys("1")
            ok = check(name + ": Ki játszik?", wait_for(screen, is_who_plays, timeout=10) is not None)
        if ok:
            xscreen.type_name(name)
            xscreen.keys("Return")
            ok = check(name + ": the board", wait_for(screen, e2e.is_board, timeout=10) is not None)
        outcome = "none"
        if ok:
            outcome, _ = e2e.pick_pair(screen, e2e.Cursor(), (0, 0), (1, 0))
            ok = check(name + ": two cards picked", outcome in ("matched", "released"), outcome)
        protocol.write(("ready" if ok else "failed") + "\n")
        protocol.flush()
        order = sys.stdin.readline().split()
        if not ok or not order or order[0] != "go":
            return 1
        # Every copy presses at the same moment of the one monotonic clock: a sleep to
        # just before it, then a spin, so that no copy waits for its turn to be woken.
        at = float(order[1])
        time.sleep(max(0.0, at - time.monotonic() - 0.005))
        while time.monotonic() < at:
            pass
        pressed = keyboard.press(escape)
        title = wait_for(screen, e2e.is_title, timeout=10, region=(210, 215, 221, 31))
        shown = time.monotonic()
        check(name + ": given up, back on the title", title is not None)
        keyboard.press(escape)
        try:
            out, _ = game.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            game.kill()
            out, _ = game.communicate()
        check(name + ": exit code 0", game.returncode == 0, "exit code %s" % game.returncode)
        check(name + ": the banner alone on the console, no word of an unwritten row",
              e2e.banner_ok(out), "" if e2e.banner_ok(out) else repr(out[-120:]))
        protocol.write("done %.6f %.6f %s %d\n" % (pressed, shown, outcome, checks.failures))
        protocol.flush()
        return 1 if checks.failures else 0
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def parse(data):
    """The rows after the header as the csv module reads them (RFC 4180, ';')."""
    text = data.decode("utf-8", "replace")  # a torn row may cut a letter in two
    return list(csv.reader(io.StringIO(text.lstrip("\ufeff"), newline=""), delimiter=";"))[1:]


def main(binary, copies):
    started = time.monotonic()
    print("-- %d copies in one folder, each on a screen of its own, giving up together" % copies)
    folder = tempfile.mkdtemp(prefix="kalvora-copies-")
    shutil.copy(os.path.join(e2e.ASSETS, "MYFONT.DAT"), folder)
    screens, drivers = [], []
    try:
        p = subprocess.run([binary, "--naplo", folder], capture_output=True)
        check("--naplo: exit code 0", p.returncode == 0)
        screens = start_screens(copies)
        if not check("%d X screens" % copies, len(screens) == copies, "%d started" % len(screens)):
            return 1
        names = ["Tanuló %d" % (i + 1) for i in range(copies)]
        for (display, _), name in zip(screens, names):
            drivers.append(subprocess.Popen(
                [sys.executable, os.path.abspath(__file__), "--copy", binary, folder, name],
                env=dict(os.environ, DISPLAY=":%d" % display),
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True))
        ready = [d.stdout.readline().strip() for d in drivers]
        check("every copy on its board with two cards picked", ready == ["ready"] * copies,
              "%d ready" % ready.count("ready"))
        at = time.monotonic() + 0.5
        for d in drivers:
            d.stdin.write("go %.6f\n" % at if ready == ["ready"] * copies else "stop\n")
            d.stdin.flush()
        results = [d.stdout.readline().split() for d in drivers]
        for d in drivers:
            d.wait(timeout=60)
        done = [r for r in results if r and r[0] == "done"]
        if not check("every copy gave up and left", len(done) == copies and
                     all(d.returncode == 0 for d in drivers)):
            return 1
        pressed = [float(r[1]) for r in done]
        shown = [float(r[2]) for r in done]
        spread = (max(pressed) - min(pressed)) * 1000
        print("      Esc taken by the %d X servers within %.1f ms; the titles seen within %.1f ms "
              "of the first Esc" % (copies, spread, (max(shown) - min(pressed)) * 1000))
        check("the Esc presses within %d ms of each other" % TOGETHER_MS, spread <= TOGETHER_MS,
              "%.1f ms" % spread)

        with open(os.path.join(folder, "eredmenyek.csv"), "rb") as f:
            data = f.read()
        check("the file starts with the byte-order mark and the header", data.startswith(HEADER.encode()))
        check("only whole lines, each ended with CRLF",
              data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b"") and b"\r" not in
              data.replace(b"\r\n", b""))
        rows = parse(data)
        print("      %d rows, %d bytes" % (len(rows), len(data)))
        logged = sorted(r[1] for r in rows if len(r) > 1)
        check("%d rows, one from each copy" % copies, logged == sorted(names),
              "" if logged == sorted(names) else "missing %s, twice or not asked for %s" % (
                  sorted(set(names) - set(logged)), [n for n in logged if logged.count(n) > 1 or n not in names]))
        outcome_of = {name: r[3] for name, r in zip(names, done)}
        bad = [r for r in rows if not (
            len(r) == 11 and r[4] == "feladta" and
            (r[5:7] == ["1", "0"] and r[9:] == ["", ""] if outcome_of.get(r[1]) == "matched" else
             r[5:7] == ["0", "1"] and " ≠ " in r[9] and ":" in r[10]))]
        check("each row whole: 11 fields, given up, its pick as that copy made it", not bad,
              repr(bad[:2]) if bad else "")
        print("      run time %.1f s" % (time.monotonic() - started))
        keep = os.environ.get("KALVORA_E2E_ARTIFACTS")
        if keep:
            shutil.copy(os.path.join(folder, "eredmenyek.csv"), os.path.join(keep, "classlog-copies.csv"))
    finally:
        for d in drivers:
            if d.poll() is None:
                d.kill()
                d.wait()
        for _, xvfb in screens:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)
    return checks.summary()


if __name__ == "__main__":
    if sys.argv[1] == "--copy":
        sys.exit(copy(os.path.abspath(sys.argv[2]), sys.argv[3], sys.argv[4]))
    sys.exit(main(os.path.abspath(sys.argv[1]), int(sys.argv[2]) if len(sys.argv) > 2 else COPIES))
