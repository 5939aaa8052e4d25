#!/usr/bin/env bash
# Whole-process figures of the desktop game under Xvfb: start to the title frame, a
# key's effect on the screen, CPU while screens wait for a key (against a loop that
# polls without pause), and peak memory. Builds the release preset first unless a
# binary is given.
#
#   scripts/measure-process.sh [path/to/kalvora2]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" xvfb xdotool time python3 strace
if [ $# -gt 0 ]; then
  game=$(realpath "$1")
else
  build_preset release kalvora2
  game="$KALVORA_ROOT/build/release/kalvora2"
fi
exec "$KALVORA_ROOT/tests/e2e/with-xvfb.sh" python3 "$KALVORA_ROOT/tests/e2e/measure.py" "$game"
