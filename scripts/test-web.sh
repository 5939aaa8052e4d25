#!/usr/bin/env bash
# Installs what the browser test needs (emscripten, chromium, the test's node
# modules: playwright-core, axe-core, scorm-again; Orca and a virtual X screen for the
# run under a screen reader), builds the web version and plays it in headless Chromium,
# then under Orca.
source "$(dirname "${BASH_SOURCE[0]}")/web.sh"

build_web
ensure_packages chromium
command -v npm >/dev/null || ensure_packages npm
node_major="$(node -p 'process.versions.node.split(".")[0]')"
if [ "$node_major" -lt 20 ]; then
  echo "The browser test needs node 20 or newer (found $(node --version))." >&2
  exit 1
fi
if [ ! -d "$KALVORA_ROOT/tests/web/node_modules/playwright-core" ] ||
   [ ! -d "$KALVORA_ROOT/tests/web/node_modules/axe-core" ] ||
   [ ! -d "$KALVORA_ROOT/tests/web/node_modules/scorm-again" ]; then
  (cd "$KALVORA_ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
status=0
node "$KALVORA_ROOT/tests/web/web_test.mjs" "$WEB_SITE" || status=$?
node "$KALVORA_ROOT/tests/web/tabs_test.mjs" "$WEB_SITE" || status=$?
# Touch, mouse, window sizes, the browser's keys, the manifest and the offline copy.
node "$KALVORA_ROOT/tests/web/devices_test.mjs" "$WEB_SITE" || status=$?
# The tones heard on the audio clock, and the page at rest.
node "$KALVORA_ROOT/tests/web/tones_test.mjs" "$WEB_SITE" || status=$?
# The class log of a page opened with ?naplo: the question, the rows, their download.
node "$KALVORA_ROOT/tests/web/classlog_test.mjs" "$WEB_SITE" || status=$?
# The sentences the game hands to the page's kalvoraSpeak, for its live region.
node "$KALVORA_ROOT/tests/web/speech_test.mjs" "$WEB_SITE" || status=$?
# Practice offered by the link (?gyakorlas=4): its button, a board of kind 4 without a
# clock, a wrong pick, a hint, a pair; numbers that are no kind in the console.
node "$KALVORA_ROOT/tests/web/practice_test.mjs" "$WEB_SITE" || status=$?
# A rebuilt site reaches returning players; an unchanged rebuild downloads nothing new.
node "$KALVORA_ROOT/tests/web/publish_test.mjs" "$WEB_SITE" || status=$?
# The learning platform's package in a host page with scorm-again's SCORM 1.2 runtime.
node "$KALVORA_ROOT/tests/web/scorm_test.mjs" "$WEB_SCORM" "$WEB_SITE" || status=$?
# The report page: the desktop's report of the files a teacher picks, nothing sent.
node "$KALVORA_ROOT/tests/web/report_test.mjs" "$WEB_SITE" || status=$?
# The page under a screen reader: axe's WCAG rules, the focus, the live regions.
node "$KALVORA_ROOT/tests/web/accessibility_test.mjs" "$WEB_SITE" || status=$?
# The whole page under Orca, as a blind pupil plays it: a desktop session of its own
# (the locale's source for localedef is in `locales`, gsettings in libglib2.0-bin).
ensure_packages xvfb xdotool dbus-x11 orca python3-pyatspi speech-dispatcher locales \
  libglib2.0-bin dconf-gsettings-backend
node "$KALVORA_ROOT/tests/web/orca_test.mjs" "$WEB_SITE" || status=$?
exit "$status"
