#!/usr/bin/env bash
# Builds the packages and tests them as a teacher would use them: the .deb unpacked
# and installed, its menu entry, metainfo and copyright file validated, the installed
# game started from a fresh home under a virtual X server and its hardening checked;
# the Windows exe played under Wine; the licences in both zips; the learning platform's
# package read as a platform reads it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages xvfb xdotool python3 desktop-file-utils appstream wine64 unzip devscripts binutils \
  g++-mingw-w64-x86-64
"$KALVORA_ROOT/scripts/package.sh"

version="$(project_version "$KALVORA_ROOT/build/package")"
deb="$KALVORA_ROOT/dist/kalvora2_${version}_amd64.deb"
winzip="$KALVORA_ROOT/dist/kalvora2-$version-win64.zip"
webzip="$KALVORA_ROOT/dist/kalvora2-$version-web.zip"
e2e="$KALVORA_ROOT/tests/e2e"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

echo "-- sizes"
ls -l "$KALVORA_ROOT/dist"

echo "-- the .deb unpacked into a scratch root"
dpkg -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/"*.desktop
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/"*.metainfo.xml
python3 "$e2e/copyright.py" "$scratch/root/usr/share/doc/kalvora2/copyright" \
  "$scratch/root/usr/share/metainfo/"*.metainfo.xml "$KALVORA_ROOT"
"$e2e/with-xvfb.sh" python3 "$e2e/installed.py" "$scratch/root/usr/games/kalvora2"

echo "-- speech: what the .deb recommends, the menu's second action, the Windows command file"
recommends="$(dpkg-deb -f "$deb" Recommends)"
for pkg in speech-dispatcher espeak-ng; do
  grep -qw -- "$pkg" <<<"$recommends" || { echo "the .deb does not recommend $pkg: $recommends" >&2; exit 1; }
done
grep -qx 'Exec=kalvora2 --felolvasas' "$scratch/root/usr/share/applications/"*.desktop ||
  { echo "the desktop entry has no action that starts with speech" >&2; exit 1; }
unzip -p "$winzip" "kalvora2-$version/kalvora2-felolvasassal.cmd" | grep -q 'kalvora2.exe" --felolvasas' ||
  { echo "the Windows zip has no command file that starts with speech" >&2; exit 1; }
echo "Recommends: $recommends; the action \"Kalvora 2 felolvasással\"; kalvora2-felolvasassal.cmd"

echo "-- practice: the Windows command file that turns it on in its own folder"
practice_cmd="$(unzip -p "$winzip" "kalvora2-$version/kalvora2-gyakorlas.cmd" || true)"
grep -qF '"%~dp0kalvora2.exe" --gyakorlas "%~dp0."' <<<"$practice_cmd" &&
  grep -qx $'pause\r' <<<"$practice_cmd" &&
  [ "$(grep -c $'\r$' <<<"$practice_cmd")" -eq "$(grep -c '' <<<"$practice_cmd")" ] ||
  { echo "the Windows zip has no command file that turns practice on in its folder:" >&2
    printf '%s\n' "$practice_cmd" >&2; exit 1; }
echo "kalvora2-gyakorlas.cmd: $(tr -d '\r' <<<"$practice_cmd" | tr '\n' ' ')"

echo "-- the class results: the menu's report action, the Windows zip's command files"
grep -qx 'Exec=kalvora2 --jelentes --megnyitas' "$scratch/root/usr/share/applications/"*.desktop ||
  { echo "the desktop entry has no action that makes and opens the report" >&2; exit 1; }
for entry in 'naplo-bekapcsolasa.cmd|"%~dp0kalvora2.exe" --naplo "%~dp0."' \
             'jelentes-keszitese.cmd|"%~dp0kalvora2.exe" --jelentes --megnyitas "%~dp0."'; do
  unzip -p "$winzip" "kalvora2-$version/${entry%%|*}" | grep -qF "${entry#*|}" ||
    { echo "the Windows zip has no ${entry%%|*} that runs ${entry#*|}" >&2; exit 1; }
done
echo "the action \"Jelentés az osztály eredményeiről\"; naplo-bekapcsolasa.cmd, jelentes-keszitese.cmd"

echo "-- the .deb installed with apt-get"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
"$e2e/with-xvfb.sh" python3 "$e2e/installed.py" /usr/games/kalvora2 --xdg
man -w kalvora2 >/dev/null

echo "-- hardening of the installed program"
# Every item must pass. The one exception is the control-flow mark where this system's
# C library start files carry none (Debian 12): the linker then cannot mark any
# program, so there every object file linked into ours must carry it instead.
skip=()
# shellcheck disable=SC2046
if ! readelf -n $(gcc -print-file-name=Scrt1.o) $(gcc -print-file-name=crti.o) |
    grep -q 'x86 feature: IBT, SHSTK'; then
  skip=(--nocfprotection)
  objects=0
  marked=0
  # The program's own objects and the project's static libraries, as its link names them.
  for input in $(tr ' ' '\n' <"$KALVORA_ROOT/build/package/CMakeFiles/kalvora2.dir/link.txt" |
                 grep -E '^[^-/].*\.(o|a)$'); do
    file="$KALVORA_ROOT/build/package/$input"
    case "$input" in
      *.a) objects=$((objects + $(ar t "$file" | wc -l))) ;;
      *) objects=$((objects + 1)) ;;
    esac
    marked=$((marked + $(readelf -n "$file" | grep -c 'x86 feature: IBT, SHSTK')))
  done
  echo "control-flow marks: $marked of the $objects object files linked into the program"
  [ "$objects" -gt 0 ] && [ "$marked" -eq "$objects" ] || exit 1
fi
hardening-check "${skip[@]}" /usr/games/kalvora2
# hardening-check sees stack clash probes only where a function needs them; the
# compiler's record of its options in the unstripped program shows each unit's flags.
producers="$(readelf --debug-dump=info "$KALVORA_ROOT/build/package/kalvora2" | grep DW_AT_producer)"
units="$(grep -c . <<<"$producers")"
for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
  with="$(grep -c -- " $flag" <<<"$producers" || true)"
  [ "$with" -eq "$units" ] || { echo "$flag in $with of $units compilation units" >&2; exit 1; }
done
echo "all $units compilation units built with -fstack-protector-strong -fstack-clash-protection -fcf-protection"
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kalvora2 >/dev/null
if [ -e /usr/games/kalvora2 ] || [ -e /usr/share/kalvora2 ]; then
  echo "kalvora2 left files behind after its removal" >&2
  exit 1
fi

echo "-- the licences in the zips"
for entry in "$winzip kalvora2-$version" "$webzip kalvora2-$version-web"; do
  read -r zip folder <<<"$entry"
  for licence in LICENSE assets/MYFONT-LICENSE.txt assets/HERSHEY-LICENSE.txt; do
    unzip -p "$zip" "$folder/$(basename "$licence")" | cmp - "$KALVORA_ROOT/$licence" ||
      { echo "$(basename "$zip") lacks $licence as it is" >&2; exit 1; }
  done
done
echo "both zips carry LICENSE, MYFONT-LICENSE.txt and HERSHEY-LICENSE.txt"

echo "-- the learning platform's package"
python3 "$e2e/scorm_package.py" "$KALVORA_ROOT/dist/kalvora2-$version-scorm12.zip" "$KALVORA_ROOT"

echo "-- the Windows exe under Wine"
unzip -q "$winzip" -d "$scratch/win"
export WINEPREFIX="$scratch/wineprefix" WINEDEBUG=-all
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
/usr/lib/wine/wineserver -w
status=0
"$e2e/with-xvfb.sh" python3 "$e2e/wine.py" "$scratch/win/kalvora2-$version/kalvora2.exe" \
  "$KALVORA_ROOT/build/package/kalvora2" || status=$?
/usr/lib/wine/wineserver -k 2>/dev/null || true
echo "-- the class log under Wine: its file layer, and five copies of the exe at once"
"$e2e/wine_classlog.sh" || status=$?
"$e2e/wine_classlog_copies.sh" "$scratch/win/kalvora2-$version/kalvora2.exe" || status=$?
echo "-- the class report under Wine: the zip's two command files in the folder they stand in"
"$e2e/wine_report.sh" "$scratch/win/kalvora2-$version" || status=$?
exit "$status"
