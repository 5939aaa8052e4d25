#!/usr/bin/env bash
# Builds the browser version and serves it on 127.0.0.1 for a local look:
#   scripts/web.sh [port]        (default 8080; Ctrl+C stops the server)
# With --build-only it builds build/web/site and stops there.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

WEB_SITE="$KALVORA_ROOT/build/web/site"
# The learning platform's package, made beside the site.
WEB_SCORM="$KALVORA_ROOT/build/web/scorm"

# Debian's emscripten runs its JavaScript tools under the node on PATH, which does
# not look in Debian's own module folder by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

build_web() {
  ensure_packages cmake make emscripten
  build_preset web kalvora2_web_site kalvora2_scorm
}

# Run as a script (not sourced by test-web.sh): build, then serve.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  build_web
  [ "${1:-}" = "--build-only" ] && exit 0
  ensure_packages python3
  port="${1:-8080}"
  echo "Kalvora 2 in the browser: http://127.0.0.1:$port/"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$WEB_SITE" "$port"
fi
