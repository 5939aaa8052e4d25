#!/usr/bin/env bash
# The end-to-end test: the real program with its SDL device on a virtual X screen of
# 1280 x 960 (the 640 x 480 frame at scale 2, no bars), played with real key events.
#
#   tests/e2e/run.sh path/to/kalvora2
#
# Needs Xvfb, xdotool and python3. Exit status 0 when every check held.
set -euo pipefail

game=$(realpath "${1:?usage: tests/e2e/run.sh path/to/kalvora2}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
log=$(mktemp)
Xvfb ":$display" -screen 0 1280x960x24 -nolisten tcp >"$log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
if [ ! -e "/tmp/.X11-unix/X$display" ]; then
  cat "$log" >&2
  echo "Xvfb did not start" >&2
  exit 1
fi

DISPLAY=":$display" python3 "$here/e2e.py" "$game"
