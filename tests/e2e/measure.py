"""Whole-process figures of the real program on a virtual X screen.

    DISPLAY=:N python3 tests/e2e/measure.py path/to/kalvora2

- start to the title frame on the screen (the screen polled every ~0.1 ms),
- a key's effect on the screen: from the key event sent to the X server (XTEST) to the
  changed pixels read back from it,
- CPU used while the title screen, the list and the play loop wait for 10 s each,
  against a loop that polls without pause,
- wake-ups per second on the same three screens (the kernel's count of each thread's
  sleeps, /proc/PID/task/*/status), then from strace -f the waiting system calls that
  returned and all system calls, with SDL's dummy audio driver standing in for a sound
  card, and again on the title and in the play loop after a tone with SDL's ALSA
  driver on ALSA's null device (a driver that keeps threads of its own),
- peak memory of a whole session (/usr/bin/time -v).

Prints one line per figure with its target; the figures are for reading, so the exit
status does not depend on them.
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import e2e
import wakeups
import xscreen
from colours import colour

TARGET_START_MS = 150
TARGET_IDLE_PERCENT = 1.0
TARGET_PEAK_MB = 40
IDLE_SECONDS = float(os.environ.get("KALVORA_IDLE_SECONDS", "10"))
WAKE_SECONDS = float(os.environ.get("KALVORA_WAKE_SECONDS", "10"))
# Wake-ups per second: none where nothing on the screen changes, about one a second
# where the clock runs; and few system calls around each.
TARGET_WAKEUPS = {"title": 0.0, "list": 0.0, "play loop": 1.2,
                  "title (ALSA)": 0.0, "play loop (ALSA, after a tone)": 1.2}
TARGET_PLAY_CALLS = 10.0

misses = 0


def report(what, value, unit, target=None, below=True):
    global misses
    verdict = ""
    if target is not None:
        ok = value < target if below else value >= target
        verdict = "  (target under %s %s: %s)" % (target, unit, "met" if ok else "MISSED")
        misses += 0 if ok else 1
    print("%-58s %10.2f %s%s" % (what, value, unit, verdict))
    sys.stdout.flush()


class Xtest:
    """Key events injected into the X server as a keyboard would deliver them."""

    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        self.t = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                             ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(None)

    def key(self, name):
        code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
        self.t.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.t.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XFlush(self.display)
        return time.monotonic()


def poll(screen, gx, gy, colour, timeout=5.0):
    """Waits until game pixel (gx, gy) shows the colour index; gives the moment, or None."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if screen.frame(gx, gy, 1, 1).index(gx, gy) == colour:
            return time.monotonic()
    return None


def report_at_most(what, value, unit, target):
    global misses
    ok = value <= target + 1e-9
    misses += 0 if ok else 1
    print("%-58s %10.2f %s  (target at most %s: %s)" % (what, value, unit, target,
                                                        "met" if ok else "MISSED"))
    sys.stdout.flush()


def report_wakeups(screen_name, pid):
    # First the kernel's count of sleeps with nothing attached, then strace's view:
    # every waiting call that returned, and every system call.
    total, per_thread = wakeups.sleeps(pid, WAKE_SECONDS)
    report_at_most("wake-ups while the %s waits %g s" % (screen_name, WAKE_SECONDS), total, "/s",
                   TARGET_WAKEUPS[screen_name])
    if per_thread:
        print("    " + "; ".join("thread %s %.1f/s" % kv for kv in sorted(per_thread.items())))
    counts = wakeups.measure(pid, WAKE_SECONDS)
    report("  waiting system calls returned (strace -f)", counts.wakeups_per_second(), "/s")
    if screen_name == "play loop":
        report_at_most("  all system calls (strace -f)", counts.calls_per_second(), "/s",
                       TARGET_PLAY_CALLS)
    else:
        report("  all system calls (strace -f)", counts.calls_per_second(), "/s")
    print("    " + counts.by_thread())


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_percent(pid, seconds):
    before = cpu_seconds(pid)
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - before) / seconds


def start_to_title(binary, screen, xtest, runs=10):
    times = []
    for _ in range(runs):
        game = e2e.Game(binary, {"SDL_AUDIODRIVER": "dummy"})
        shown = poll(screen, 210, 215, colour.kYellow, timeout=10)
        # The button's outline is the last thing drawn; the title is whole once it shows.
        shown = poll(screen, 430, 245, colour.kYellow, timeout=1) if shown else None
        if shown:
            times.append((shown - game.started) * 1000)
        xtest.key("Escape")
        game.finish()
        game.remove()
    return times


def key_latency(screen, xtest, count=60):
    """Arrow keys in the play loop: from the key event to the moved cursor frame."""
    latencies = []
    right = True
    for _ in range(count):
        sent = xtest.key("Right" if right else "Left")
        shown = poll(screen, 165, 58, colour.kWhite if right else colour.kDarkGreen, timeout=2)
        if shown:
            latencies.append((shown - sent) * 1000)
        right = not right
        time.sleep(0.02)
    return latencies


def busy_poll_percent(seconds):
    """A loop that polls without pause, for comparison."""
    loop = subprocess.Popen(["sh", "-c", "while :; do :; done"])
    time.sleep(0.2)
    percent = idle_percent(loop.pid, seconds)
    loop.kill()
    loop.wait()
    return percent


def peak_memory_mb(binary, screen, xtest):
    """A whole session under /usr/bin/time -v: list, an exercise with picks, Esc, Esc."""
    game = e2e.Game(binary, {"SDL_AUDIODRIVER": "dummy"}, prefix=["/usr/bin/time", "-v"])
    poll(screen, 430, 245, colour.kYellow, timeout=10)
    xtest.key("2")
    poll(screen, 78, 108, colour.kPaleYellow)
    xtest.key("x")
    poll(screen, 430, 245, colour.kYellow)
    xtest.key("1")
    poll(screen, 8, 58, colour.kWhite)
    for name in ["Return", "Right", "Return", "Down", "Return", "Left", "Return"]:
        xtest.key(name)
        time.sleep(0.4)
    xtest.key("Escape")
    poll(screen, 430, 245, colour.kYellow)
    xtest.key("Escape")
    game.finish(timeout=20)
    game.remove()
    match = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", game.stderr)
    return int(match.group(1)) / 1024 if match else None


def thread_names(pid):
    names = []
    for tid in sorted(os.listdir("/proc/%d/task" % pid)):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                names.append(f.read().strip())
        except OSError:
            pass  # the thread ended meanwhile
    return names


def alsa_wakeups(binary, screen, xtest):
    """The same counts with SDL's ALSA driver on ALSA's null device, which behaves as a
    sound card: the title, then the play loop a while after a wrong pick's tone."""
    home = tempfile.mkdtemp(prefix="kalvora-alsa-")
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    game = e2e.Game(binary, {"SDL_AUDIODRIVER": "alsa", "HOME": home})
    try:
        poll(screen, 430, 245, colour.kYellow, timeout=10)
        time.sleep(0.5)
        report_wakeups("title (ALSA)", game.process.pid)
        xtest.key("1")
        poll(screen, 8, 58, colour.kWhite)
        for name in ["Return", "Right", "Return"]:
            xtest.key(name)
        time.sleep(0.05)
        print("    threads while the tone plays: " + ", ".join(thread_names(game.process.pid)))
        time.sleep(2.0)  # the rest of the tone, and the second of silence after it
        print("    threads a second after it: " + ", ".join(thread_names(game.process.pid)))
        report_wakeups("play loop (ALSA, after a tone)", game.process.pid)
        xtest.key("Escape")
        poll(screen, 430, 245, colour.kYellow)
        xtest.key("Escape")
        game.finish()
    finally:
        game.remove()
        shutil.rmtree(home, ignore_errors=True)


def summary(values):
    return statistics.median(values), min(values), max(values)


def main():
    binary = os.path.abspath(sys.argv[1])
    screen = xscreen.Screen()
    xtest = Xtest()
    subprocess.run(["xdotool", "mousemove", str(screen.width // 2), str(screen.height // 2)])
    print("screen %dx%d, scale %d" % (screen.width, screen.height, screen.scale))

    times = start_to_title(binary, screen, xtest)
    if times:
        median, low, high = summary(times)
        report("start to the title frame on the screen, median of %d" % len(times), median, "ms",
               TARGET_START_MS)
        report("  fastest", low, "ms")
        report("  slowest", high, "ms")

    game = e2e.Game(binary, {"SDL_AUDIODRIVER": "dummy"})
    pid = game.process.pid
    poll(screen, 430, 245, colour.kYellow, timeout=10)
    time.sleep(0.5)
    report("CPU while the title screen waits %g s" % IDLE_SECONDS, idle_percent(pid, IDLE_SECONDS),
           "% of a core", TARGET_IDLE_PERCENT)
    report_wakeups("title", pid)
    xtest.key("2")
    poll(screen, 78, 108, colour.kPaleYellow)
    time.sleep(0.5)
    report("CPU while the list waits %g s" % IDLE_SECONDS, idle_percent(pid, IDLE_SECONDS),
           "% of a core", TARGET_IDLE_PERCENT)
    report_wakeups("list", pid)
    xtest.key("x")
    poll(screen, 430, 245, colour.kYellow)
    xtest.key("1")
    poll(screen, 8, 58, colour.kWhite)
    time.sleep(0.5)
    # The play loop wakes when the clock on the screen changes, once a second.
    report("CPU while the play loop waits %g s (clock running)" % IDLE_SECONDS,
           idle_percent(pid, IDLE_SECONDS), "% of a core", TARGET_IDLE_PERCENT)
    report_wakeups("play loop", pid)
    latencies = key_latency(screen, xtest)
    if latencies:
        latencies.sort()
        report("arrow key to moved cursor on the screen, median of %d" % len(latencies),
               statistics.median(latencies), "ms")
        report("  95th percentile", latencies[int(len(latencies) * 0.95) - 1], "ms")
        report("  fastest", latencies[0], "ms")
    xtest.key("Escape")
    poll(screen, 430, 245, colour.kYellow)
    xtest.key("Escape")
    game.finish()
    game.remove()

    alsa_wakeups(binary, screen, xtest)

    report("a loop that polls without pause, %g s" % IDLE_SECONDS, busy_poll_percent(IDLE_SECONDS),
           "% of a core")

    peak = peak_memory_mb(binary, screen, xtest)
    if peak is not None:
        report("peak memory of a whole session (maximum resident set)", peak, "MB", TARGET_PEAK_MB)
    if misses:
        print("%d figure(s) missed their target" % misses)
    return 0


if __name__ == "__main__":
    sys.exit(main())
