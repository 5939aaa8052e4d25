"""The real program played with the mouse on virtual X screens of a classroom's sizes:
the picture's place on each, and clicks on the title buttons and the cards.

    python3 tests/e2e/pointer.py path/to/kalvora2

Starts an Xvfb of its own for each screen size. Prints "ok"/"FAIL" lines; the exit
status is the number of failures.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import xscreen  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
GAME_W, GAME_H = 640, 480
PALETTE = xscreen.PALETTE
BLACK, BACKGROUND, CELL_FILL, YELLOW, WHITE, BROWN = 0, 1, 2, 14, 15, 8

# Screen size -> (x, y, width, height) of the picture; the same table as the layout's
# unit test and the page's browser test.
LAYOUTS = [
    ((1366, 768), (171, 0, 1024, 768)),
    ((1280, 1024), (0, 32, 1280, 960)),
    ((1920, 1080), (320, 60, 1280, 960)),
    ((1024, 768), (0, 0, 1024, 768)),
    ((768, 1024), (64, 0, 640, 480)),
    ((390, 844), (1, 0, 388, 291)),
]

failures = 0


def check(what, ok, detail=""):
    global failures
    print(("ok   " if ok else "FAIL ") + what + ("" if ok or not detail else "  (%s)" % detail))
    if not ok:
        failures += 1
    return ok


class Picture:
    """Game pixels on the screen through the nearest-neighbour scaling of a layout."""

    def __init__(self, screen, layout):
        self.screen = screen
        self.x, self.y, self.w, self.h = layout

    def to_screen(self, gx, gy):
        # The first screen pixel that shows game pixel (gx, gy).
        return (self.x + -(-gx * self.w // GAME_W), self.y + -(-gy * self.h // GAME_H))

    def index(self, gx, gy):
        sx, sy = self.to_screen(gx, gy)
        row = self.screen.grab(sx, sy, 1, 1)[0]
        return xscreen.INDEX_OF.get((row[2], row[1], row[0]), -1)

    def count(self, x1, y1, x2, y2, colour):
        """How many screen pixels of the game rectangle show the colour."""
        sx1, sy1 = self.to_screen(x1, y1)
        sx2, sy2 = self.to_screen(x2 + 1, y2 + 1)
        want = PALETTE[colour]
        return sum(1 for line in self.screen.grab(sx1, sy1, sx2 - sx1, sy2 - sy1)
                   for i in range(0, len(line), 4) if (line[i + 2], line[i + 1], line[i]) == want)

    def click(self, gx, gy):
        sx, sy = self.to_screen(gx, gy)
        subprocess.run(["xdotool", "mousemove", str(sx), str(sy), "click", "1"], check=True)

    def wait(self, test, timeout=5.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if test():
                return True
            time.sleep(0.01)
        return False


def lit_box(screen):
    """The bounding box (x, y, w, h) of the pixels that are not black."""
    lines = screen.grab()
    xs, ys = [], []
    for j, line in enumerate(lines):
        lit = [i for i in range(0, len(line), 4) if line[i:i + 3] != b"\0\0\0"]
        if lit:
            ys.append(j)
            xs += [lit[0] // 4, lit[-1] // 4]
    if not xs:
        return None
    return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def start_xvfb(size):
    display = 120
    while os.path.exists("/tmp/.X11-unix/X%d" % display) or os.path.exists("/tmp/.X%d-lock" % display):
        display += 1
    xvfb = subprocess.Popen(["Xvfb", ":%d" % display, "-screen", "0", "%dx%dx24" % size,
                             "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        if os.path.exists("/tmp/.X11-unix/X%d" % display):
            break
        time.sleep(0.02)
    os.environ["DISPLAY"] = ":%d" % display
    return xvfb


def is_title(p):
    # Inside the three buttons and between them: pixels that every scale shows.
    return all(p.index(320, y) == BROWN for y in (225, 285, 345)) and p.index(320, 260) == BLACK


def on_screen(size, layout, binary, whole_run):
    print("-- %dx%d" % size)
    xvfb = start_xvfb(size)
    folder = tempfile.mkdtemp(prefix="kalvora-pointer-")
    shutil.copy(os.path.join(ROOT, "assets", "MYFONT.DAT"), folder)
    game = subprocess.Popen([binary], cwd=folder, env=dict(os.environ, SDL_AUDIODRIVER="dummy"),
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        screen = xscreen.Screen()
        p = Picture(screen, layout)
        if not check("title screen where the layout puts it", p.wait(lambda: is_title(p), 10)):
            return
        p.click(320, 230)  # " 1  - Start"
        board = p.wait(lambda: p.index(0, 0) == BACKGROUND and p.index(5, 470) == BACKGROUND)
        check("a click on \" 1  - Start\" shows the board", board)
        # The board covers the whole picture: what is lit is the picture.
        box = lit_box(screen)
        check("the picture at %s" % (layout,), box == layout, "lit %s" % (box,))
        # A click on card (2, 1) moves the cursor there and selects it.
        cell = (10 + 157 * 2, 60 + 80 * 1, 157 + 157 * 2, 130 + 80 * 1)
        p.click((cell[0] + cell[2]) // 2, cell[3] - 3)
        # A selected card shows its frame and text in yellow, and the cursor (white) left
        # the first card for it.
        selected = p.wait(lambda: p.count(*cell, YELLOW) > 100 and
                          p.count(cell[0] - 2, cell[1] - 2, cell[2] + 2, cell[1] - 1, WHITE) > 50 and
                          p.count(8, 58, 159, 59, WHITE) == 0)
        check("a click on a card moves the cursor there and selects it", selected)
        p.click(cell[0], cell[1])
        released = p.wait(lambda: p.count(*cell, YELLOW) == 0)
        check("a second click releases it", released)
        if not whole_run:
            return
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        check("Esc gives the board up", p.wait(lambda: is_title(p)))
        p.click(420, 300)  # " 2  - Legjobbak névsora"
        check("a click on \" 2  - Legjobbak névsora\" shows the list",
              p.wait(lambda: p.index(78, 108) == 3 and p.index(100, 150) == BACKGROUND))
        p.click(600, 470)
        check("a click anywhere closes the list", p.wait(lambda: is_title(p)))
        p.click(215, 340)  # "ESC - Vége"
        try:
            out, _ = game.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            out, _ = game.communicate()
        check("a click on \"ESC - Vége\" ends the program with exit code 0", game.returncode == 0,
              "exit code %s" % game.returncode)
        check("and its banner", "Kalvora 2 - algebrai kifejezések" in out.decode("utf-8", "replace"))
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    binary = os.path.abspath(sys.argv[1])
    for i, (size, layout) in enumerate(LAYOUTS):
        on_screen(size, layout, binary, whole_run=(i == 0))
    print("%d failure(s)" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
