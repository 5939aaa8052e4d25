"""The X side of the end-to-end test: a virtual screen, real key events through
xdotool (XTEST), and screenshots read back as the game's 640 x 480 pixels."""

import ctypes
import ctypes.util
import os
import subprocess
import time

from colours import PALETTE

GAME_W, GAME_H = 640, 480

INDEX_OF = {rgb: i for i, rgb in enumerate(PALETTE)}


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


class Screen:
    """The root window of the X display in $DISPLAY."""

    def __init__(self):
        x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open display " + os.environ.get("DISPLAY", ""))
        self.root = x.XDefaultRootWindow(self.display)
        self.width = x.XDisplayWidth(self.display, 0)
        self.height = x.XDisplayHeight(self.display, 0)
        # The game keeps its 4:3 frame with a whole-number scale, centred.
        self.scale = min(self.width // GAME_W, self.height // GAME_H)
        self.left = (self.width - GAME_W * self.scale) // 2
        self.top = (self.height - GAME_H * self.scale) // 2

    def grab(self, x=0, y=0, w=None, h=None):
        """Screen pixels of a rectangle: one bytes object per row, 4 bytes (B, G, R, X)
        per pixel."""
        w = self.width if w is None else w
        h = self.height if h is None else h
        all_planes = (1 << 64) - 1
        image = self.x.XGetImage(self.display, self.root, x, y, w, h, all_planes, 2)  # ZPixmap
        if not image:
            raise RuntimeError("XGetImage failed")
        img = image.contents
        if img.bits_per_pixel != 32 or img.byte_order != 0:
            raise RuntimeError("expected a 32-bit little-endian screen")
        stride = img.bytes_per_line
        raw = ctypes.string_at(img.data, stride * h)
        self.x.XFree(img.data)
        self.x.XFree(image)
        return [raw[j * stride:j * stride + 4 * w] for j in range(h)]

    def frame(self, gx=0, gy=0, gw=GAME_W, gh=GAME_H):
        """The game pixels of a rectangle as a Frame: each is the colour of its scaled
        block, or None when the block is not one solid colour."""
        s = self.scale
        lines = self.grab(self.left + gx * s, self.top + gy * s, gw * s, gh * s)
        step = 4 * s
        out = []
        for j in range(gh):
            first = lines[j * s]
            blue, green, red = first[0::step], first[1::step], first[2::step]
            row = list(zip(red, green, blue))
            # A block is solid when its s x s pixels all equal its top-left one.
            same = all(lines[j * s + dy] == first for dy in range(1, s))
            same = same and all(first[k::step] == first[k + 4 * d::step]
                                for d in range(1, s) for k in range(3))
            if not same:
                for i in range(gw):
                    c = first[i * step:i * step + 4][:3]
                    for dy in range(s):
                        for dx in range(s):
                            o = (i * s + dx) * 4
                            if lines[j * s + dy][o:o + 3] != c:
                                row[i] = None
            out.append(row)
        return Frame(gx, gy, out)


class Frame:
    """Game pixels (RGB) of a rectangle that starts at game point (x0, y0)."""

    def __init__(self, x0, y0, rows):
        self.x0, self.y0, self.rows = x0, y0, rows

    def rgb(self, x, y):
        return self.rows[y - self.y0][x - self.x0]

    def index(self, x, y):
        """The colour index a pixel shows, or -1 when its colour is none of the palette."""
        return INDEX_OF.get(self.rgb(x, y), -1)

    def count(self, x1, y1, x2, y2, colour):
        return sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)
                   if self.index(x, y) == colour)

    def region(self, x1, y1, x2, y2):
        return tuple(tuple(self.rgb(x, y) for x in range(x1, x2 + 1)) for y in range(y1, y2 + 1))


def keys(*names):
    """Real key presses through XTEST, to the window that has the focus."""
    subprocess.run(["xdotool", "key", "--delay", "15"] + list(names), check=True)


# Keysym names of the letters beyond ASCII that a Hungarian keyboard has.
KEYSYMS = {"á": "aacute", "é": "eacute", "í": "iacute", "ó": "oacute", "ö": "odiaeresis",
           "ő": "odoubleacute", "ú": "uacute", "ü": "udiaeresis", "ű": "udoubleacute"}


def type_name(text):
    """Types text key by key, capitals with Shift, as on a keyboard that has the letters.
    (xdotool's own "type" gives an accented capital as its small letter.)"""
    for ch in text:
        lower = ch.lower()
        name = KEYSYMS.get(lower) or ("space" if ch == " " else lower)
        if ch != lower:
            name = "shift+" + (name[0].upper() + name[1:] if len(name) > 1 else name.upper())
        keys(name)


def find_window(name, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                           capture_output=True, text=True)
        ids = r.stdout.split()
        if ids:
            return int(ids[0])
        time.sleep(0.01)
    return None


def close_window(window):
    """Asks the window to close as a window manager's close button does."""
    x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    d = x.XOpenDisplay(None)
    e = Event()
    e.xclient.type = 33  # ClientMessage
    e.xclient.window = window
    e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    e.xclient.format = 32
    e.xclient.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.c_void_p]
    x.XSendEvent(d, window, 0, 0, ctypes.byref(e))
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XFlush(d)
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay(d)


class Keyboard:
    """Key presses through XTEST from this process's own connection to $DISPLAY, with no
    program started per key: press() returns when the X server has taken the key."""

    def __init__(self):
        x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        t = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x, self.t = x, t
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open display " + os.environ.get("DISPLAY", ""))

    def bind(self, pairs):
        """Puts keysym pairs (small letter, capital) on keycodes that hold nothing, so that
        xdotool finds them in the keymap. Without this it binds a spare keycode for each
        press and unbinds it at once, and a busy program that reads the key after the
        unbinding gets no letter."""
        x = self.x
        low, high = ctypes.c_int(), ctypes.c_int()
        x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_int)]
        x.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
        per = ctypes.c_int()
        x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                          ctypes.POINTER(ctypes.c_int)]
        count = high.value - low.value + 1
        table = x.XGetKeyboardMapping(self.display, low.value, count, ctypes.byref(per))
        free = [low.value + i for i in range(count)
                if not any(table[i * per.value + k] for k in range(per.value))]
        x.XFree(table)
        x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                             ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        todo = [p for p in pairs if not self.keycode(p[0])]
        if len(todo) > len(free):
            raise RuntimeError("no free keycodes for " + repr(todo))
        for code, (small, capital) in zip(free, todo):
            syms = (ctypes.c_ulong * 2)(x.XStringToKeysym(small.encode()),
                                        x.XStringToKeysym(capital.encode()))
            x.XChangeKeyboardMapping(self.display, code, 2, syms, 1)
        x.XSync(self.display, 0)

    def keycode(self, name):
        return self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))

    def press(self, code):
        """Presses and releases the key of a keycode; gives time.monotonic() once the
        server has processed the press."""
        self.t.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.x.XSync(self.display, 0)
        pressed = time.monotonic()
        self.t.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XSync(self.display, 0)
        return pressed
