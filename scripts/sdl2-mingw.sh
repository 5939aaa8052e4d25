#!/usr/bin/env bash
# Builds SDL2 for 64-bit Windows from Debian's own source package of libsdl2, the
# version the desktop build uses, as a static library. Prints the install prefix.
# The result is cached under build/mingw-sdl2/<version>/, so a rerun costs nothing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages cmake make dpkg-dev g++-mingw-w64-x86-64 libsdl2-dev >&2

version="$(dpkg-query -W -f='${source:Version}' libsdl2-dev)"
work="$KALVORA_ROOT/build/mingw-sdl2/$version"
prefix="$work/install"
if [ -f "$prefix/lib/libSDL2.a" ] && [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# A deb-src entry with the same addresses, suites and key as the machine's own source.
add_source_entry() {
  local list=/etc/apt/sources.list.d/debian.sources
  local src=/etc/apt/sources.list.d/kalvora-debian-src.sources
  if apt-get source --print-uris libsdl2="$version" >/dev/null 2>&1; then
    return 0
  fi
  if [ -f "$list" ]; then
    sed -n 's/^Types:.*/Types: deb-src/;/^#/d;p' "$list" | as_root tee "$src" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      as_root tee /etc/apt/sources.list.d/kalvora-debian-src.list >/dev/null
  else
    echo "No apt source to copy a deb-src entry from" >&2
    exit 1
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2
}
add_source_entry

rm -rf "$work"
mkdir -p "$work"
(cd "$work" && apt-get source -qq libsdl2="$version" >&2)
srcdir="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)"
[ -n "$srcdir" ] || { echo "apt-get source libsdl2 gave no source tree" >&2; exit 1; }

cmake -S "$srcdir" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$KALVORA_ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
cmake --build "$work/build" -j "$(nproc)" >&2
cmake --install "$work/build" >&2
touch "$prefix/.complete"
echo "$prefix"
