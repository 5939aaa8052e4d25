"""The tones the real program plays, heard sample by sample.

    DISPLAY=:N python3 tests/e2e/tones.py path/to/kalvora2

SDL's disk audio driver writes every sample the program plays into a file; here the
file is a FIFO that a thread reads throughout the run. The driver opens the file again
each time the program opens its audio device (it closes the device a second after the
last tone), so the FIFO is held open for writing by the reader too and sees one stream
of all openings. Plays a wrong pick and good picks, measures every tone in samples, and
checks that the stream stops while nothing sounds. Exit status: the number of failures.
"""

import os
import sys
import tempfile
import threading
import time

import checks
import e2e
import xscreen

RATE = 44100
TOLERANCE = RATE // 1000  # 1 ms
WANTED = {"matched": (500, 70), "released": (150, 300)}


class FifoReader(threading.Thread):
    def __init__(self, path):
        super().__init__(daemon=True)
        # Read and write: the driver's closing the file is then no end of file.
        self.fd = os.open(path, os.O_RDWR)
        self.data = bytearray()
        self.lock = threading.Lock()
        self.running = True

    def run(self):
        while self.running:
            chunk = os.read(self.fd, 65536)
            with self.lock:
                self.data += chunk

    def size(self):
        with self.lock:
            return len(self.data)

    def samples(self):
        with self.lock:
            raw = bytes(self.data)
        return [int.from_bytes(raw[i:i + 2], "little", signed=True)
                for i in range(0, len(raw) - 1, 2)]


def heard_tones(samples):
    """Each run of sounding samples: (length in samples, pitch in Hz, first, last level)."""
    tones = []
    i = 0
    while i < len(samples):
        if samples[i] == 0:
            i += 1
            continue
        start = i
        changes = 0
        while i < len(samples) and samples[i] != 0:
            if i > start and (samples[i] > 0) != (samples[i - 1] > 0):
                changes += 1
            i += 1
        length = i - start
        tones.append((length, changes * RATE / (2 * length), abs(samples[start]),
                      abs(samples[i - 1])))
    return tones


def main():
    binary = os.path.abspath(sys.argv[1])
    e2e.SCREEN = screen = xscreen.Screen()
    folder = tempfile.mkdtemp(prefix="kalvora-tones-")
    fifo = os.path.join(folder, "audio.raw")
    os.mkfifo(fifo)
    reader = FifoReader(fifo)
    reader.start()
    print("-- a wrong pick and good picks, heard through SDL's disk audio driver")
    game, window, title = e2e.start_on_title(
        binary, screen, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": fifo})
    outcomes = []
    try:
        xscreen.keys("1")
        e2e.check("'1' shows the board", e2e.wait_for(screen, e2e.is_board) is not None)
        cursor = e2e.Cursor()
        cells = [(c, r) for c in range(4) for r in range(4)]
        matched = set()
        # Pick along the board until there are two pairs and a wrong pick; after some
        # picks wait long enough for the device to close, so tones also come from a
        # device opened again.
        def enough():
            return outcomes.count("matched") >= 2 and "released" in outcomes

        for a in cells:
            if a in matched or enough():
                continue
            for b in cells[cells.index(a) + 1:]:
                if b in matched or enough():
                    continue
                outcome, _ = e2e.pick_pair(screen, cursor, a, b)
                if outcome not in WANTED:
                    e2e.check("pick of %s and %s judged" % (a, b), False, outcome)
                    return checks.failures
                outcomes.append(outcome)
                time.sleep(1.5 if len(outcomes) % 2 else 0.1)
                if outcome == "matched":
                    matched |= {a, b}
                    break
        # Silent means asleep: no samples at all once the last tone has faded.
        time.sleep(1.5)
        before = reader.size()
        time.sleep(1.0)
        e2e.check("no samples written while nothing sounds (the device is closed)",
                  reader.size() == before, "%d bytes in a silent second" % (reader.size() - before))
        xscreen.keys("Escape")
        e2e.wait_for(screen, e2e.is_title)
        xscreen.keys("Escape")
        e2e.check("exit code 0", game.finish() == 0)
    finally:
        game.remove()
    time.sleep(0.2)
    reader.running = False
    tones = heard_tones(reader.samples())
    e2e.check("one heard tone per pick: %s" % outcomes, len(tones) == len(outcomes),
              "%d heard" % len(tones))
    for outcome, (length, hz, first, last) in zip(outcomes, tones):
        want_hz, want_ms = WANTED[outcome]
        want = RATE * want_ms // 1000
        e2e.check("%s: %d Hz for %d ms heard as %.1f Hz for %d samples (%.2f ms)" %
                  (outcome, want_hz, want_ms, hz, length, length * 1000 / RATE),
                  abs(length - want) <= TOLERANCE and abs(hz - want_hz) < want_hz * 0.05)
        e2e.check("  it rises and falls without a click (first %d, last %d)" % (first, last),
                  first < 100 and last < 100)
    os.unlink(fifo)
    os.rmdir(folder)
    print("%d failure(s)" % checks.failures)
    return checks.failures


if __name__ == "__main__":
    sys.exit(main())
