#!/usr/bin/env bash
# The end-to-end test: the real program with its SDL device on a virtual X screen,
# played with real key events; see e2e.py for the scenarios, and signals.py for SIGHUP
# and SIGQUIT on every screen.
#
#   tests/e2e/run.sh path/to/kalvora2
#
# Needs Xvfb, xdotool and python3. Exit status 0 when every check held.
set -euo pipefail

game=$(realpath "${1:?usage: tests/e2e/run.sh path/to/kalvora2}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/with-xvfb.sh" python3 "$here/e2e.py" "$game"
exec "$here/with-xvfb.sh" python3 "$here/signals.py" "$game"
