#!/usr/bin/env bash
# Installs what the game needs, builds it, and plays it in the per-user data folder,
# where the hall of fame ("kalvo2.dat") survives rebuilds.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build_preset release kalvora2

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/kalvora2"
mkdir -p "$data_dir"
cp "$KALVORA_ROOT/assets/MYFONT.DAT" "$data_dir/MYFONT.DAT"
cd "$data_dir"
exec "$KALVORA_ROOT/build/release/kalvora2"
