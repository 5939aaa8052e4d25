"""Wake-ups of a running process, counted from outside with strace.

A wake-up is a waiting system call (poll, futex wait, nanosleep and the like) that
returned: each one means the kernel scheduled that thread again. Every other system
call is counted too, so that a thread that wakes rarely but then reads an empty socket
twenty times shows up.
"""

import collections
import os
import re
import signal
import subprocess
import tempfile
import time

WAITING = {
    "poll", "ppoll", "select", "pselect6", "epoll_wait", "epoll_pwait", "epoll_pwait2",
    "nanosleep", "clock_nanosleep", "rt_sigtimedwait", "rt_sigsuspend", "pause", "wait4",
    "io_getevents", "restart_syscall",
}
# A futex call waits only with one of its waiting operations.
FUTEX_WAITS = ("FUTEX_WAIT", "FUTEX_LOCK_PI")

LINE = re.compile(r"^(\d+)\s+(\d+\.\d+) (?:<\.\.\. (\w+) resumed>|(\w+)\()(.*)$")


class Counts:
    def __init__(self, seconds):
        self.seconds = seconds
        self.wakeups = collections.Counter()   # (thread, syscall) -> returned waits
        self.calls = collections.Counter()     # thread -> every returned system call
        self.timeouts = collections.Counter()  # thread -> waits that ended by time-out

    def wakeups_per_second(self):
        return sum(self.wakeups.values()) / self.seconds

    def calls_per_second(self):
        return sum(self.calls.values()) / self.seconds

    def by_thread(self):
        """One short text per thread that woke: 'tid: n/s (poll 1.0, ...)'."""
        parts = []
        for tid in sorted({t for t, _ in self.wakeups}):
            per = {name: n for (t, name), n in self.wakeups.items() if t == tid}
            total = sum(per.values())
            what = ", ".join("%s %.1f" % (k, v / self.seconds) for k, v in sorted(per.items()))
            parts.append("thread %s %.1f/s (%s; %d time-outs; %.1f calls/s)" %
                         (tid, total / self.seconds, what, self.timeouts[tid],
                          self.calls[tid] / self.seconds))
        return "; ".join(parts) or "no thread woke"


def parse(text, start, seconds):
    """Counts the calls that returned within [start, start + seconds) (epoch seconds)."""
    counts = Counts(seconds)
    pending = {}  # thread -> (name, args) of an unfinished call
    for line in text.splitlines():
        m = LINE.match(line)
        if not m:
            continue
        tid, stamp, resumed, started, rest = m.groups()
        if rest.endswith("<unfinished ...>"):
            pending[tid] = (started, rest)
            continue
        if not start <= float(stamp) < start + seconds:
            pending.pop(tid, None)
            continue
        if resumed:
            name, args = pending.pop(tid, (resumed, ""))
            args += rest
        else:
            name, args = started, rest
        if "= ?" in rest and "+++" not in rest:
            continue  # interrupted by the end of tracing
        counts.calls[tid] += 1
        waits = name in WAITING or (name == "futex" and any(w in args for w in FUTEX_WAITS))
        if waits:
            counts.wakeups[(tid, name)] += 1
            if "(Timeout)" in rest or "ETIMEDOUT" in rest:
                counts.timeouts[tid] += 1
    return counts


def measure(pid, seconds):
    """Traces every thread of pid for that many seconds; gives Counts."""
    out = tempfile.NamedTemporaryFile(prefix="kalvora-strace-", suffix=".txt", delete=False)
    out.close()
    tracer = subprocess.Popen(["strace", "-f", "-qq", "-ttt", "-p", str(pid), "-o", out.name],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The attach itself interrupts every waiting call: count from a moment later.
    time.sleep(0.5)
    start = time.time()
    time.sleep(seconds)
    tracer.send_signal(signal.SIGINT)
    tracer.wait()
    with open(out.name) as f:
        text = f.read()
    os.unlink(out.name)
    return parse(text, start, seconds)


def _switches(pid):
    counts = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        counts[tid] = int(line.split()[1])
        except OSError:
            pass  # the thread ended meanwhile
    return counts


def sleeps(pid, seconds):
    """The kernel's own count of the times each thread went to sleep and was woken
    again (voluntary context switches), with nothing attached to the process; gives
    (per second in all, {thread: per second})."""
    before = _switches(pid)
    time.sleep(seconds)
    after = _switches(pid)
    per = {tid: (n - before.get(tid, 0)) / seconds for tid, n in after.items()}
    per = {tid: v for tid, v in per.items() if v > 0}
    return sum(per.values()), per
