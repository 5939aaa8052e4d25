#!/usr/bin/env bash
# Installs what the end-to-end test and the fuzzers need, builds the game, plays it on
# a virtual X screen with real key events, and runs the fuzz targets for a fixed number
# of inputs.
#
#   scripts/test-e2e.sh
#
# With KALVORA_E2E_ASAN=1 the end-to-end test also plays the AddressSanitizer and
# UndefinedBehaviorSanitizer build of the game (the asan preset).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev python3 xvfb xdotool \
  libx11-6 libxtst6 time clang libclang-rt-14-dev speech-dispatcher espeak-ng strace
build_preset ci kalvora2
"$KALVORA_ROOT/tests/e2e/run.sh" "$KALVORA_ROOT/build/ci/kalvora2"
# The mouse on screens of a classroom's sizes, each on an X screen of its own.
python3 "$KALVORA_ROOT/tests/e2e/pointer.py" "$KALVORA_ROOT/build/ci/kalvora2"
# The whole game played by ear: speech on, a speech-dispatcher of the test's own
# writing down every sentence.
"$KALVORA_ROOT/tests/e2e/with-xvfb.sh" python3 "$KALVORA_ROOT/tests/e2e/speech.py" \
  "$KALVORA_ROOT/build/ci/kalvora2"
# The class results log: off and on, the name screen, rows, a read-only log, a file a
# spreadsheet saved back, the report.
"$KALVORA_ROOT/tests/e2e/with-xvfb.sh" python3 "$KALVORA_ROOT/tests/e2e/classlog.py" \
  "$KALVORA_ROOT/build/ci/kalvora2"
# Practice: off and on, a board without a clock, a wrong pick, a hint, a pair, the
# result, no wake-up on a board at rest, a gyakorlas.txt with lines the game cannot read.
"$KALVORA_ROOT/tests/e2e/with-xvfb.sh" python3 "$KALVORA_ROOT/tests/e2e/practice.py" \
  "$KALVORA_ROOT/build/ci/kalvora2"
# Thirty copies in one class folder, each on an X screen of its own, giving their boards
# up at the same moment: thirty whole rows.
python3 "$KALVORA_ROOT/tests/e2e/classlog_copies.py" "$KALVORA_ROOT/build/ci/kalvora2"
# The tones as played, sample by sample, through SDL's disk audio driver.
"$KALVORA_ROOT/tests/e2e/with-xvfb.sh" python3 "$KALVORA_ROOT/tests/e2e/tones.py" \
  "$KALVORA_ROOT/build/ci/kalvora2"

if [ "${KALVORA_E2E_ASAN:-0}" = 1 ]; then
  build_preset asan kalvora2
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS="suppressions=$KALVORA_ROOT/tests/e2e/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$KALVORA_ROOT/tests/e2e/run.sh" "$KALVORA_ROOT/build/asan/kalvora2"
fi

"$KALVORA_ROOT/fuzz/build-and-run.sh"
