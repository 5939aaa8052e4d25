#!/usr/bin/env bash
# Installs what the game needs, builds it and plays it as an installed copy would:
# in the current folder when it holds MYFONT.DAT, otherwise in the per-user data
# folder (where the hall of fame, "kalvo2.dat", survives rebuilds), with the font
# found beside the program. Extra arguments go to the game (a FOLDER, --help).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build_preset release
stage="$KALVORA_ROOT/build/release/stage"
cmake --install "$KALVORA_ROOT/build/release" --prefix "$stage" >/dev/null
exec "$stage/bin/kalvora2" "$@"
