#!/usr/bin/env bash
# Installs what the tests need and runs all of them: the unit and whole-program tests
# (warnings as errors), the same under AddressSanitizer and UndefinedBehaviorSanitizer,
# the real program under a virtual X server with the fuzz targets, and the browser
# build in headless Chromium.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# speech-dispatcher: the desktop speaker is tested against a daemon of its own.
ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev speech-dispatcher espeak-ng
build_preset ci
ctest --preset ci -j "$(nproc)"

build_preset asan
ctest --preset asan -j "$(nproc)"

"$KALVORA_ROOT/scripts/test-e2e.sh"
"$KALVORA_ROOT/scripts/test-web.sh"

# The packages a teacher installs: the .deb, the Windows zip under Wine, the web zip.
"$KALVORA_ROOT/scripts/test-package.sh"
