"""The checks of a test script: each prints an "ok" or "FAIL" line at once, and the
failures are counted for the script's exit status."""

import sys

failures = 0


def check(what, ok, detail=""):
    global failures
    print(("ok    " if ok else "FAIL  ") + what + (" (" + detail + ")" if detail else ""))
    sys.stdout.flush()
    if not ok:
        failures += 1
    return ok


def summary():
    """Prints the count of failures; gives the exit status, 1 when any check failed."""
    print("%d failure(s)" % failures)
    return 1 if failures else 0
