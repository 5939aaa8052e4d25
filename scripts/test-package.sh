#!/usr/bin/env bash
# Builds the packages and tests them as a teacher would use them: the .deb unpacked
# and installed, its menu entry and metainfo validated, the installed game started
# from a fresh home under a virtual X server; the Windows exe played under Wine.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages xvfb xdotool python3 desktop-file-utils appstream wine64 unzip
"$KALVORA_ROOT/scripts/package.sh"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$KALVORA_ROOT/build/package/CMakeCache.txt")"
deb="$KALVORA_ROOT/dist/kalvora2_${version}_amd64.deb"
winzip="$KALVORA_ROOT/dist/kalvora2-$version-win64.zip"
e2e="$KALVORA_ROOT/tests/e2e"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

echo "-- sizes"
ls -l "$KALVORA_ROOT/dist"

echo "-- the .deb unpacked into a scratch root"
dpkg -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/"*.desktop
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/"*.metainfo.xml
"$e2e/with-xvfb.sh" python3 "$e2e/installed.py" "$scratch/root/usr/games/kalvora2"

echo "-- the .deb installed with apt-get"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
"$e2e/with-xvfb.sh" python3 "$e2e/installed.py" /usr/games/kalvora2 --xdg
man -w kalvora2 >/dev/null
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kalvora2 >/dev/null
if [ -e /usr/games/kalvora2 ] || [ -e /usr/share/kalvora2 ]; then
  echo "kalvora2 left files behind after its removal" >&2
  exit 1
fi

echo "-- the Windows exe under Wine"
unzip -q "$winzip" -d "$scratch/win"
export WINEPREFIX="$scratch/wineprefix" WINEDEBUG=-all
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
/usr/lib/wine/wineserver -w
status=0
"$e2e/with-xvfb.sh" python3 "$e2e/wine.py" "$scratch/win/kalvora2-$version/kalvora2.exe" \
  "$KALVORA_ROOT/build/package/kalvora2" || status=$?
/usr/lib/wine/wineserver -k 2>/dev/null || true
exit "$status"
