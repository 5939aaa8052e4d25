#!/usr/bin/env bash
# The results log's Windows file layer under Wine: rows appended by five copies at once
# are five whole rows, a torn last line gets the next row on a line of its own, a
# read-only log takes no row and stays as it was.
#
#   tests/e2e/wine_classlog.sh
#
# Needs mingw-w64 (g++-mingw-w64-x86-64) and wine64. Exit status 0 when every check held.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
wine=${KALVORA_WINE:-/usr/lib/wine/wine64}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all

# The helper links the whole Windows file layer, as the program does.
files=()
for source in "$root"/src/files/*.cpp; do
  case "$source" in *_posix.cpp) ;; *) files+=("$source") ;; esac
done
x86_64-w64-mingw32-g++ -std=c++20 -O2 -static -Wall -Wextra -Werror -I"$root/src" \
  "$root/tests/e2e/win/append_row.cpp" "${files[@]}" "$root/src/platform/hostfacts_win32.cpp" \
  "$root/src/classlog/row.cpp" -o "$scratch/append_row.exe"
"$wine" wineboot -i >/dev/null 2>&1 || true
"${wine%/*}/wineserver" -w

cd "$scratch"
printf '\xef\xbb\xbfid\xc5\x91pont;n\xc3\xa9v\r\n2026-12-25T10:1' >eredmenyek.csv
pids=()
for i in 1 2 3 4 5; do
  "$wine" append_row.exe eredmenyek.csv "copy$i" 20000 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

python3 - "$status" <<'PY'
import sys
ok = sys.argv[1] == "0"
data = open("eredmenyek.csv", "rb").read()
lines = data.split(b"\r\n")
rows = [l for l in lines[2:] if l]
def check(what, held):
    global ok
    print(("ok   " if held else "FAIL ") + what)
    ok = ok and held
check("every copy exited 0", sys.argv[1] == "0")
check("the torn line ended and left as it was", lines[1] == b"2026-12-25T10:1")
names = sorted(r.split(b";")[1][:5].decode() for r in rows)
check("five whole rows, one from each copy: %s" % names, names == ["copy%d" % i for i in range(1, 6)])
check("every row whole (11 fields, 20000 padding)",
      all(r.count(b";") == 10 and b"w" * 20000 in r for r in rows))
check("the file ends with a line end", data.endswith(b"\r\n"))
sys.exit(0 if ok else 1)
PY

chmod 444 eredmenyek.csv
before=$(sha256sum <eredmenyek.csv)
code=0
"$wine" append_row.exe eredmenyek.csv readonly 0 || code=$?
after=$(sha256sum <eredmenyek.csv)
if [ "$code" = 5 ] && [ "$before" = "$after" ]; then
  echo "ok   a read-only log takes no row (5, access denied) and stays as it was"
else
  echo "FAIL a read-only log: exit $code, unchanged: $([ "$before" = "$after" ] && echo yes || echo no)"
  exit 1
fi
