#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh virtual X screen of 1280 x 960 (the game's
# 640 x 480 frame at scale 2, without bars), and stops the screen afterwards.
#
#   tests/e2e/with-xvfb.sh command [args...]
set -euo pipefail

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
DISPLAY=":$display" "$@"
