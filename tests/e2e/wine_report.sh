#!/usr/bin/env bash
# The teacher's two command files of the Windows zip under Wine, run in the unpacked
# folder as a double click runs them: naplo-bekapcsolasa.cmd turns the class log on
# there, jelentes-keszitese.cmd writes the report of the log and the handed-in files
# there, byte for byte the page the desktop's test pins for the same files, and has
# the shell open it. This Wine prefix opens .html files with a command that notes what
# it was given, in place of a browser; a folder with nothing to report opens nothing,
# and its window's pause does not hold the run up.
#
#   tests/e2e/wine_report.sh path/to/unpacked/kalvora2-<version>
#
# Needs wine64; WINEPREFIX is copied when set (made when not). Exit status 0 when every
# check held.
set -euo pipefail

unpacked=$(realpath "${1:?usage: tests/e2e/wine_report.sh path/to/unpacked/kalvora2-<version>}")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
wine=${KALVORA_WINE:-/usr/lib/wine/wine64}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export WINEDEBUG=-all
if [ -n "${WINEPREFIX:-}" ]; then
  cp -a "$WINEPREFIX" "$scratch/prefix"
  export WINEPREFIX="$scratch/prefix"
else
  export WINEPREFIX="$scratch/prefix"
  "$wine" wineboot -i >/dev/null 2>&1 || true
fi
"${wine%/*}/wineserver" -w

# The shell's open of an .html file, noted in a file.
opened="$scratch/opened.txt"
target=$("$wine" winepath -w "$opened" 2>/dev/null | tr -d '\r')
printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile\\shell\\open\\command]\r\n@="C:\\\\windows\\\\system32\\\\cmd.exe /c echo %%1>\\"%s\\""\r\n' \
  "${target//\\/\\\\}" >"$scratch/open.reg"
"$wine" regedit /S "$scratch/open.reg"
"${wine%/*}/wineserver" -w

failures=0
check() {
  if [ "$2" = 0 ]; then echo "ok   $1"; else echo "FAIL $1${3:+: $3}"; failures=$((failures + 1)); fi
}
# Runs a command file of the folder as Explorer would, with no one at the keyboard.
run_cmd() { (cd "$1" && timeout 120 "$wine" cmd /c "$2" </dev/null >"$scratch/console.txt" 2>&1); }
wait_opened() {
  for _ in $(seq 100); do [ -s "$opened" ] && break; sleep 0.1; done
}

folder="$scratch/osztaly"
cp -r "$unpacked" "$folder"

code=0
run_cmd "$folder" jelentes-keszitese.cmd || code=$?
sleep 1
check "jelentes-keszitese.cmd with nothing to report: exit code 1, no page, nothing opened, the reason" \
  "$([ "$code" = 1 ] && [ ! -e "$folder/eredmenyek.html" ] && [ ! -e "$opened" ] &&
      grep -q 'naplo' "$scratch/console.txt"; echo $?)" "$(cat "$scratch/console.txt")"

run_cmd "$folder" naplo-bekapcsolasa.cmd || true
check "naplo-bekapcsolasa.cmd: the folder's log holds its header alone" \
  "$(printf '\xef\xbb\xbf%s\r\n' 'időpont;név;felhasználó;gép;eredmény;jó;rossz;százalék;másodperc;tévesztések;fajták' |
      cmp -s - "$folder/eredmenyek.csv"; echo $?)" "$(cat "$scratch/console.txt")"

# The desktop's log and the results handed in beside it.
cp "$root"/tests/classlog/fixtures/folder/* "$folder/"
code=0
run_cmd "$folder" jelentes-keszitese.cmd || code=$?
check "jelentes-keszitese.cmd: exit code 0 and the desktop's page byte for byte (folder.html)" \
  "$([ "$code" = 0 ] && cmp -s "$folder/eredmenyek.html" "$root/tests/classlog/fixtures/folder.html"; echo $?)" \
  "$(cat "$scratch/console.txt")"
wait_opened
report=$("$wine" winepath -w "$folder/eredmenyek.html" 2>/dev/null | tr -d '\r')
check "and the shell was asked to open it: $(tr -d '\r' <"$opened" 2>/dev/null)" \
  "$([ "$(tr -d '\r' <"$opened" 2>/dev/null | sed 's/ *$//')" = "$report" ]; echo $?)"
exit $((failures > 0))
