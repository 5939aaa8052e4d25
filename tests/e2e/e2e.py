"""The real program on a real X server, played with real key events.

    DISPLAY=:N python3 tests/e2e/e2e.py path/to/kalvora2

Runs in fresh temporary folders holding only MYFONT.DAT. Each scenario prints "ok" or
"FAIL" lines; the exit status is the number of failures (0 when every check held).
"""

import copy
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import checks
import xscreen
from checks import check
from colours import PALETTE, colour
from xscreen import GAME_H, GAME_W

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
GOLDEN = os.path.join(ROOT, "tests", "golden")

BANNER_HEAD = [
    "",
    "   Kalvora 2 - algebrai kifejezések (v.1999.4.22)",
    "   " + "~" * 49,
]
FILE_BYTES = 250
DEFAULT_RECORD = bytes([10]) + b"ismeretlen" + bytes(10) + bytes([0, 0, 0xE7, 0x03])


def read_font():
    with open(os.path.join(ASSETS, "MYFONT.DAT"), "rb") as f:
        return f.read()


FONT = read_font()


def glyph_bit(code, u, k):
    return (FONT[code * 16 + k] >> (7 - u)) & 1


def shows_text(frame, x, y, codes, ink, background):
    """Glyph pixels in the ink colour; the rest of each cell background or shadow."""
    for i, code in enumerate(codes):
        for k in range(16):
            for u in range(8):
                got = frame.index(x + 8 * i + u, y + k)
                if glyph_bit(code, u, k):
                    if got != ink:
                        return False
                elif got not in (background, colour.kBlack):
                    return False
    return True


def read_code_page():
    """Unicode character -> code, from the game's one code-page table."""
    with open(os.path.join(ROOT, "src", "gfx", "text", "codepage.h"), encoding="utf-8") as f:
        source = f.read()
    body = source[source.index("kUnicode = {"):]
    body = body[:body.index("};")]
    values = re.findall(r"0x([0-9A-Fa-f]{4})", body)
    assert len(values) == 256, len(values)
    return {chr(int(v, 16)): code for code, v in enumerate(values)}


CODE_OF = read_code_page()


def cp(text):
    return bytes(CODE_OF[ch] for ch in text)


def read_golden(name):
    path = os.path.join(GOLDEN, name + ".pgm")
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    # "P5\n640 480\n15\n" then one index per pixel
    header_end = 0
    for _ in range(3):
        header_end = data.index(b"\n", header_end) + 1
    return data[header_end:]


def matches_golden(frame, golden):
    wrong = 0
    first = None
    for y in range(GAME_H):
        for x in range(GAME_W):
            if frame.index(x, y) != golden[y * GAME_W + x]:
                wrong += 1
                first = first or (x, y)
    return wrong, first


def check_golden(frame, golden, what):
    wrong, first = matches_golden(frame, golden)
    return check(what, wrong == 0, "%d differ, first at %s" % (wrong, first) if wrong else "")


class Game:
    """One run of the program in a fresh folder."""

    def __init__(self, binary, env=None, display=True, prefix=(), args=()):
        self.folder = tempfile.mkdtemp(prefix="kalvora-e2e-")
        shutil.copy(os.path.join(ASSETS, "MYFONT.DAT"), self.folder)
        environment = dict(os.environ)
        if not display:
            environment.pop("DISPLAY", None)
        environment.update(env or {})
        self.started = time.monotonic()
        self.process = subprocess.Popen(list(prefix) + [binary] + list(args), cwd=self.folder,
                                        env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.stdout = self.stderr = b""

    def finish(self, timeout=10):
        try:
            self.stdout, self.stderr = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.stdout, self.stderr = self.process.communicate()
        return self.process.returncode

    def file(self, name):
        path = os.path.join(self.folder, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def remove(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def wait_for(screen, test, timeout=5.0, region=None):
    """Polls the screen until test(frame) holds; gives the frame, or None."""
    end = time.monotonic() + timeout
    while True:
        frame = screen.frame(*region) if region else screen.frame()
        if test(frame):
            return frame
        if time.monotonic() > end:
            return None
        time.sleep(0.005)


def focus_window(screen, window):
    """Keys go to the window that has the focus: puts the pointer over the game's window
    (None: the screen's middle alone) and the focus on it."""
    subprocess.run(["xdotool", "mousemove", str(screen.width // 2), str(screen.height // 2)])
    if window:
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], capture_output=True)


def start_on_title(binary, screen, env=None, prefix=(), args=()):
    game = Game(binary, env, prefix=prefix, args=args)
    window = xscreen.find_window("Kalvora 2")
    check("window appears", window is not None)
    focus_window(screen, window)
    title = wait_for(screen, is_title, timeout=10)
    check("title screen shown", title is not None)
    return game, window, title


def is_title(frame):
    return frame.index(210, 215) == colour.kYellow and frame.index(430, 245) == colour.kYellow and \
        frame.index(211, 216) == colour.kBrown


def is_list(frame):
    return frame.index(78, 108) == colour.kPaleYellow and frame.index(552, 442) == colour.kPaleYellow


def is_board(frame):
    return frame.index(0, 0) == colour.kDarkGreen and frame.index(10, 60) == colour.kMidGreen


# ---- Screens ----------------------------------------------------------------------


def check_title(frame, golden, when):
    # The buttons' outlines and fills in their palette colours, on the real screen.
    for top in (215, 275, 335):
        bottom = top + 30
        outline = [(x, top) for x in range(210, 431)] + [(x, bottom) for x in range(210, 431)] + \
            [(210, y) for y in range(top, bottom + 1)] + [(430, y) for y in range(top, bottom + 1)]
        check("%s: button at y %d outlined in yellow %s" % (when, top, PALETTE[colour.kYellow]),
              all(frame.index(x, y) == colour.kYellow for x, y in outline))
        inside = [frame.index(x, y) for y in range(top + 1, bottom) for x in range(211, 430)]
        fill = inside.count(colour.kBrown)
        check("%s: button at y %d filled with brown %s apart from its caption" %
              (when, top, PALETTE[colour.kBrown]),
              fill + inside.count(colour.kYellow) == 219 * 29 and fill > 219 * 29 * 3 // 4,
              "%d fill pixels" % fill)
    if golden is not None:
        check_golden(frame, golden, "%s: every pixel as the golden title frame" % when)
    blocks = sum(1 for row in frame.rows for c in row if c is None)
    check("%s: every game pixel is a solid %dx%d block" % (when, SCREEN.scale, SCREEN.scale),
          blocks == 0, "%d are not" % blocks)


def check_default_list(frame):
    check("list: panel in dark green with two frames in pale yellow",
          frame.index(300, 110) == colour.kPaleYellow and frame.index(300, 108) == colour.kPaleYellow and
          frame.index(300, 109) == colour.kBlack and frame.index(90, 120) == colour.kDarkGreen)
    check("list: column headings in yellow",
          shows_text(frame, 180, 137, cp("Név"), colour.kYellow, colour.kDarkGreen) and
          shows_text(frame, 343, 137, cp("Eredményesség"), colour.kYellow, colour.kDarkGreen) and
          shows_text(frame, 491, 137, cp("Idő"), colour.kYellow, colour.kDarkGreen))
    rows_ok = True
    for place in range(1, 11):
        y = 150 + 25 * place
        ink = colour.kGreen if place % 2 else colour.kRed
        number = str(place) + "."
        rows_ok &= shows_text(frame, 127 - 8 * len(number), y, cp(number), ink, colour.kDarkGreen)
        rows_ok &= shows_text(frame, 149, y, cp("ismeretlen"), ink, colour.kDarkGreen)
        rows_ok &= shows_text(frame, 391, y, cp("0 %"), ink, colour.kDarkGreen)
        rows_ok &= shows_text(frame, 475, y, cp("999 mp"), ink, colour.kDarkGreen)
        # Nothing of the row's colour between its columns.
        rows_ok &= frame.count(229, y, 390, y + 15, ink) == 0
    check("list: ten default rows, bright green and red by turns, right-aligned", rows_ok)


def cell(column, row):
    return 10 + 157 * column, 60 + 80 * row, 157 + 157 * column, 130 + 80 * row


def frame_points(x1, y1, x2, y2):
    return [(x, y1) for x in range(x1, x2 + 1)] + [(x, y2) for x in range(x1, x2 + 1)] + \
        [(x1, y) for y in range(y1, y2 + 1)] + [(x2, y) for y in range(y1, y2 + 1)]


def cursor_frame(column, row):
    x1, y1, x2, y2 = cell(column, row)
    return x1 - 2, y1 - 2, x2 + 2, y2 + 2


def cursor_cells(frame):
    """The cells whose cursor frame is white throughout."""
    return [(c, r) for c in range(4) for r in range(4)
            if all(frame.index(x, y) == colour.kWhite for x, y in frame_points(*cursor_frame(c, r)))]


def check_fresh_board(frame):
    borders = fills = True
    for c in range(4):
        for r in range(4):
            x1, y1, x2, y2 = cell(c, r)
            borders &= all(frame.index(x, y) == colour.kMidGreen for x, y in frame_points(x1, y1, x2, y2))
            # Above the text rows the cell is plain fill.
            fills &= frame.count(x1 + 1, y1 + 1, x2 - 1, y1 + 25, colour.kTeal) == (x2 - x1 - 1) * 25
    check("board: 16 cell borders in mid green %s" % (PALETTE[colour.kMidGreen],), borders)
    check("board: cells filled with teal %s" % (PALETTE[colour.kTeal],), fills)
    check("board: the cursor frame around the first cell only", cursor_cells(frame) == [(0, 0)])
    labels = [(30, 410, "Jó válaszok száma:      0", colour.kGreen),
              (30, 430, "Rossz válaszok száma:   0", colour.kRed),
              (340, 410, "Eredményesség:   0 %", colour.kOrange),
              (340, 430, "Idő:", colour.kOrange)]  # the seconds may have begun to count
    check("board: the panel's labels with their zeros",
          all(shows_text(frame, x, y, cp(t), ink, colour.kDarkGreen) for x, y, t, ink in labels))
    check("board: every card shows a text in pale yellow",
          all(frame.count(cell(c, r)[0] + 2, 87 + 80 * r, cell(c, r)[2] - 2, 102 + 80 * r, colour.kPaleYellow) > 10
              for c in range(4) for r in range(4)))


# A picked card: its selection frame, one pixel inside the border.
def selection_pixel(column, row):
    return 11 + 157 * column, 61 + 80 * row


def card_look(frame, column, row):
    """'selected', 'released' (open with the ring of a past selection), 'open', 'matched'."""
    sx, sy = selection_pixel(column, row)
    x1, y1, x2, y2 = cell(column, row)
    ring, border = frame.index(sx, sy), frame.index(x1, y1)
    if border == colour.kDarkGreen and frame.index(x2, y2) == colour.kDarkGreen and ring == colour.kDarkGreen:
        return "matched"
    if border == colour.kMidGreen and ring == colour.kYellow:
        return "selected"
    if border == colour.kMidGreen and ring == colour.kDarkGreen:
        return "released"
    if border == colour.kMidGreen and ring == colour.kTeal:
        return "open"
    return "unknown"


def looks(screen, cells):
    """The looks of some cells from small grabs of their top-left and bottom-right corners."""
    out = []
    for c, r in cells:
        x1, y1, x2, y2 = cell(c, r)
        top = screen.frame(x1, y1, 2, 2)
        bottom = screen.frame(x2, y2, 1, 1)
        merged = xscreen.Frame(x1, y1, [[top.rgb(x1, y1), top.rgb(x1 + 1, y1)],
                                        [top.rgb(x1, y1 + 1), top.rgb(x1 + 1, y1 + 1)]])
        sx, sy = selection_pixel(c, r)
        ring, border, corner = merged.index(sx, sy), merged.index(x1, y1), bottom.index(x2, y2)
        if border == colour.kDarkGreen and corner == colour.kDarkGreen and ring == colour.kDarkGreen:
            out.append("matched")
        elif border == colour.kMidGreen and ring == colour.kYellow:
            out.append("selected")
        elif border == colour.kMidGreen and ring == colour.kDarkGreen:
            out.append("released")
        elif border == colour.kMidGreen and ring == colour.kTeal:
            out.append("open")
        else:
            out.append("unknown")
    return out


class Cursor:
    def __init__(self):
        self.column = self.row = 0

    def go(self, column, row):
        moves = []
        moves += ["Right"] * max(0, column - self.column) + ["Left"] * max(0, self.column - column)
        moves += ["Down"] * max(0, row - self.row) + ["Up"] * max(0, self.row - row)
        self.column, self.row = column, row
        return moves


def pick_pair(screen, cursor, a, b):
    """Picks cards a and b; gives 'matched' or 'released', and how long the two cards
    stood selected on the screen (the tone's length) in ms."""
    xscreen.keys(*(cursor.go(*a) + ["Return"] + cursor.go(*b) + ["Return"]))
    seen_both = None
    end = time.monotonic() + 5
    while time.monotonic() < end:
        now = time.monotonic()
        la, lb = looks(screen, [a, b])
        if la == lb == "selected" and seen_both is None:
            seen_both = now
        if la == lb and la in ("matched", "released"):
            return la, (now - seen_both) * 1000 if seen_both else None
        if screen.frame(118, 300, 1, 1).index(118, 300) == colour.kCyan:
            return "finished", (now - seen_both) * 1000 if seen_both else None
    save_screenshot(screen, "pick-timeout")
    return "timeout", None


def try_every_pair(pick, not_a_pair="released"):
    """Finds every pair of a board by trying each card with each later one: pick(a, b)
    picks two cells and says how it went ("finished", "matched", or not_a_pair for two
    cards that are no pair; anything else ends the search). Gives the number of wrong
    picks once the board ends; None when a pick is not judged or the board never ends."""
    matched = set()
    wrong = 0
    cells = [(c, r) for c in range(4) for r in range(4)]
    for a in cells:
        if a in matched:
            continue
        for b in cells[cells.index(a) + 1:]:
            if b in matched:
                continue
            outcome = pick(a, b)
            if outcome == "finished":
                return wrong
            if outcome == "matched":
                matched |= {a, b}
                break
            if outcome != not_a_pair:
                return None
            wrong += 1
    return None


def solve_by_trying(screen):
    """Finds every pair of the board on the screen by trying; the number of wrong picks,
    or None (try_every_pair)."""
    cursor = Cursor()
    return try_every_pair(lambda a, b: pick_pair(screen, cursor, a, b)[0])


def save_screenshot(screen, name):
    """Keeps what the screen showed when a check failed, beside the test's output."""
    folder = os.environ.get("KALVORA_E2E_ARTIFACTS", tempfile.gettempdir())
    path = os.path.join(folder, "kalvora-e2e-%s.ppm" % name)
    frame = screen.frame()
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (GAME_W, GAME_H))
        f.write(bytes(v for row in frame.rows for c in row for v in (c or (255, 0, 255))))
    print("      screenshot: " + path)


def tone_took_its_time(tone_ms, shown_ms):
    """Whether the cards stood selected about as long as the tone lasts. The screen is
    polled, so a busy machine sees both moments late: the bounds are wide, and only tell
    a tone that takes its time from one that is skipped or hangs."""
    return tone_ms / 2 <= shown_ms <= tone_ms + 1000


def banner_ok(out):
    lines = out.decode("utf-8", "replace").replace("\r\n", "\n").split("\n")
    return lines[:3] == BANNER_HEAD and len(lines) == 6 and lines[3].startswith("   ") and \
        lines[4] == "" and lines[5] == ""


# ---- Scenarios --------------------------------------------------------------------


def scenario_play(binary, env=None, prefix=()):
    """Title, "2" and a key, "1" with moves and picks, Esc, Esc: no audio device."""
    print("-- title, list, exercise, Esc, Esc (no audio device)")
    game, window, title = start_on_title(binary, SCREEN, dict(env or {}, SDL_AUDIODRIVER="none"),
                                         prefix)
    golden = read_golden("title")
    try:
        if title:
            check_title(SCREEN.frame(), golden, "title")
        xscreen.keys("2")
        shown = wait_for(SCREEN, is_list)
        if check("'2' shows the hall of fame", shown is not None):
            check_default_list(SCREEN.frame())
        xscreen.keys("x")
        if check("a key closes the list", wait_for(SCREEN, is_title) is not None):
            check_title(SCREEN.frame(), golden, "title again")

        xscreen.keys("1")
        board = wait_for(SCREEN, is_board)
        if check("'1' shows the board", board is not None):
            board = SCREEN.frame()
            check_fresh_board(board)
        cursor = Cursor()
        xscreen.keys(*cursor.go(1, 1))
        moved = wait_for(SCREEN, lambda f: cursor_cells(f) == [(1, 1)])
        check("arrows move the cursor frame, leaving no trace", moved is not None)
        good_digit, wrong_digit = (222, 410, 229, 425), (222, 430, 229, 445)
        before = (board.region(*good_digit), board.region(*wrong_digit)) if board else None
        outcome, shown_ms = pick_pair(SCREEN, cursor, (1, 1), (2, 1))
        check("a pick of two cards is judged", outcome in ("matched", "released"), outcome)
        tone = 70 if outcome == "matched" else 300
        check("both cards stand selected while the silent tone takes its %d ms" % tone,
              shown_ms is not None and tone_took_its_time(tone, shown_ms),
              "%s ms" % (None if shown_ms is None else round(shown_ms)))
        def panel_change(frame):
            return (frame.region(*good_digit) != before[0], frame.region(*wrong_digit) != before[1])
        # Where the frame goes to the server in bands (no shared memory), the cards' band
        # can be on the screen a moment before the panel's.
        after = wait_for(SCREEN, lambda f: any(panel_change(f)), timeout=1.0) if before else None
        after = after or SCREEN.frame()
        changed = panel_change(after) if before else None
        check("the panel counts it as a %s answer" % ("good" if outcome == "matched" else "wrong"),
              changed == ((True, False) if outcome == "matched" else (False, True)),
              "good and wrong counts changed: %s" % (changed,))
        check("exactly one cursor frame after the picks", cursor_cells(after) == [(2, 1)])
        # One more pick, released again with a second Enter.
        xscreen.keys(*(cursor.go(0, 3) + ["Return"]))
        check("a third card picked", wait_for(SCREEN, lambda f: card_look(f, 0, 3) == "selected") is not None)
        xscreen.keys("Return")
        check("and released", wait_for(SCREEN, lambda f: card_look(f, 0, 3) == "released") is not None)

        xscreen.keys("Escape")
        if check("Esc leaves the exercise for the title screen", wait_for(SCREEN, is_title) is not None):
            check_title(SCREEN.frame(), golden, "title after the exercise")
        xscreen.keys("Escape")
        rc = game.finish()
        check("Esc on the title screen: exit code 0", rc == 0, "exit code %s" % rc)
        check("the banner on stdout", banner_ok(game.stdout), repr(game.stdout[:120]))
        data = game.file("kalvo2.dat")
        check("kalvo2.dat holds 250 bytes: the default table",
              data == DEFAULT_RECORD * 10, "%s bytes" % (None if data is None else len(data)))
    finally:
        game.remove()


def scenario_solve(binary, env=None, prefix=()):
    """A whole board solved with real keys, a name typed with accents, kept in the file.
    Gives the file's bytes and the success percent of the picks."""
    print("-- a solved board, a typed name (dummy audio)")
    game, window, title = start_on_title(binary, SCREEN, dict(env or {}, SDL_AUDIODRIVER="dummy"),
                                         prefix)
    data, percent = None, None
    try:
        xscreen.keys("1")
        check("'1' shows the board", wait_for(SCREEN, is_board) is not None)
        started = time.monotonic()
        cursor = Cursor()
        matched = set()
        wrong = 0
        tones = {"matched": [], "released": []}
        cells = [(c, r) for c in range(4) for r in range(4)]
        finished = False
        for a in cells:
            if a in matched or finished:
                continue
            for b in cells[cells.index(a) + 1:]:
                if b in matched:
                    continue
                outcome, shown_ms = pick_pair(SCREEN, cursor, a, b)
                if outcome in tones and shown_ms is not None:
                    tones[outcome].append(shown_ms)
                if outcome in ("matched", "finished"):
                    matched |= {a, b}
                    finished = outcome == "finished"
                    break
                if outcome != "released":
                    check("pick of %s and %s judged" % (a, b), False, outcome)
                    return None, None
                wrong += 1
        elapsed = time.monotonic() - started
        check("the 8th pair ends the board with the result panel", finished and len(matched) == 16)
        panel = SCREEN.frame()
        check("result panel with its frame and three smileys",
              panel.index(118, 300) == colour.kCyan and panel.index(522, 300) == colour.kCyan and
              panel.index(300, 200) == colour.kNavy and
              all(panel.count(x - 30, 100, x + 30, 140, colour.kDarkRed) > 100 for x in (130, 320, 510)))
        tone_ok = all(tone_took_its_time(70, t) for t in tones["matched"]) and \
            all(tone_took_its_time(300, t) for t in tones["released"])
        check("tones take their time: %d pairs of 70 ms, %d wrong picks of 300 ms" %
              (len(tones["matched"]), len(tones["released"])), tone_ok,
              "matched %s, wrong %s ms" % ([round(t) for t in tones["matched"]],
                                           [round(t) for t in tones["released"]]))
        xscreen.type_name(NAME)
        name_shown = wait_for(SCREEN, lambda f: shows_text(f, 288, 295, cp(NAME), colour.kYellow,
                                                           colour.kNavy), timeout=3)
        check("the typed name with its accents on the panel", name_shown is not None)
        xscreen.keys("Return")
        listed = wait_for(SCREEN, is_list)
        percent = (100 * 8 * 2 // (8 + wrong) + 1) // 2
        if check("Enter shows the list", listed is not None):
            listed = SCREEN.frame()
            check("the new name at place 1 in bright green",
                  shows_text(listed, 149, 175, cp(NAME), colour.kGreen, colour.kDarkGreen))
            digits = str(percent) + " %"
            check("with its %d %%" % percent,
                  shows_text(listed, 399 - 8 * len(str(percent)), 175, cp(digits), colour.kGreen,
                             colour.kDarkGreen))
        xscreen.keys("space")
        check("a key closes the list", wait_for(SCREEN, is_title) is not None)
        xscreen.keys("Escape")
        rc = game.finish()
        check("exit code 0", rc == 0, "exit code %s" % rc)
        check("the banner on stdout", banner_ok(game.stdout))
        data = game.file("kalvo2.dat") or b""
        if check("kalvo2.dat holds 250 bytes", len(data) == FILE_BYTES, "%d bytes" % len(data)):
            first = data[:25]
            seconds = int.from_bytes(first[23:25], "little", signed=True)
            check("place 1 holds the typed name in the code page",
                  first[0] == len(NAME) and first[1:1 + len(NAME)] == cp(NAME), first[:6].hex())
            check("and the result: %d %%, about %d s" % (percent, elapsed),
                  int.from_bytes(first[21:23], "little", signed=True) == percent and
                  abs(seconds - elapsed) <= 2, "%d %%, %d s" % (
                      int.from_bytes(first[21:23], "little", signed=True), seconds))
            check("places 2 to 10 the defaults", data[25:] == DEFAULT_RECORD * 9)
    finally:
        game.remove()
    return data, percent


def scenario_close(binary):
    """The window closed during an exercise: the program ends in order."""
    print("-- the window closed during an exercise")
    game, window, title = start_on_title(binary, SCREEN)
    try:
        xscreen.keys("1")
        check("'1' shows the board", wait_for(SCREEN, is_board) is not None)
        if window:
            xscreen.close_window(window)
        rc = game.finish()
        check("exit code 0", rc == 0, "exit code %s" % rc)
        check("the banner on stdout", banner_ok(game.stdout))
        data = game.file("kalvo2.dat")
        check("kalvo2.dat holds the 250-byte default table", data == DEFAULT_RECORD * 10)
    finally:
        game.remove()


def scenario_window_toggle(binary):
    """F11 leaves full screen for a centred window at a whole scale and comes back:
    each time the picture is drawn anew at its new size and place."""
    print("-- F11 to a window and back to full screen")
    game, window, title = start_on_title(binary, SCREEN)
    golden = read_golden("title")
    try:
        windowed = copy.copy(SCREEN)
        windowed.scale = 1  # 1280 x 960 leaves no room for scale 2 and a window frame
        windowed.left = (SCREEN.width - GAME_W) // 2
        windowed.top = (SCREEN.height - GAME_H) // 2
        xscreen.keys("F11")
        shown = wait_for(windowed, is_title)
        if check("F11: the title in a centred window at scale 1", shown is not None):
            check_golden(shown, golden, "  every pixel as the golden title frame")
        xscreen.keys("F11")
        shown = wait_for(SCREEN, lambda f: is_title(f) and matches_golden(f, golden)[0] == 0)
        check("F11 again: the title in full screen at scale %d, every pixel as the golden frame"
              % SCREEN.scale, shown is not None)
        xscreen.keys("Escape")
        rc = game.finish()
        check("exit code 0", rc == 0, "exit code %s" % rc)
    finally:
        game.remove()


def scenario_no_display(binary):
    print("-- no display")
    game = Game(binary, display=False)
    try:
        rc = game.finish()
        check("exit code 0", rc == 0, "exit code %s" % rc)
        check("the graphics failure line on stdout",
              game.stdout.decode("utf-8", "replace") == "Hiba a grafika inicializálásánál !\n",
              repr(game.stdout))
        check("kalvo2.dat neither read nor written", game.file("kalvo2.dat") is None)
    finally:
        game.remove()


def separate_ipc_prefix():
    """A command prefix that runs the game in an IPC namespace of its own, so the X
    server cannot reach any shared memory it makes (as across a network); None where
    this machine allows no such namespace."""
    for prefix in (["unshare", "--ipc"], ["unshare", "--user", "--map-root-user", "--ipc"]):
        try:
            if subprocess.run(prefix + ["true"], stderr=subprocess.DEVNULL).returncode == 0:
                return prefix
        except OSError:
            pass
    return None


def scenario_unshared_memory(binary):
    prefix = separate_ipc_prefix()
    if prefix is None:
        print("skipped: shared memory out of the X server's reach (no IPC namespace here)")
        return
    print("-- with shared memory out of the X server's reach:")
    scenario_play(binary, prefix=prefix)


SCREEN = None
# A name with Hungarian capitals and small letters, and a blank.
NAME = "Éva Őrült"


def main():
    global SCREEN
    binary = os.path.abspath(sys.argv[1])
    SCREEN = xscreen.Screen()
    print("screen %dx%d, game frame at scale %d from (%d, %d)" %
          (SCREEN.width, SCREEN.height, SCREEN.scale, SCREEN.left, SCREEN.top))
    scenario_no_display(binary)
    scenario_play(binary)
    scenario_close(binary)
    scenario_window_toggle(binary)
    scenario_unshared_memory(binary)
    scenario_solve(binary)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
