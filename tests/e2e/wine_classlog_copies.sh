#!/usr/bin/env bash
# Five copies of the Windows program under Wine in one folder with the class log on,
# each on a virtual X screen of its own, giving their boards up at the same moment:
# five whole rows, each with its name and its wrong pick.
#
#   tests/e2e/wine_classlog_copies.sh path/to/kalvora2.exe
#
# Needs wine64, Xvfb, xdotool, python3; WINEPREFIX is made when not set.
set -euo pipefail

exe=$(realpath "${1:?usage: tests/e2e/wine_classlog_copies.sh path/to/kalvora2.exe}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine=${KALVORA_WINE:-/usr/lib/wine/wine64}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX="$scratch/prefix"
  WINEDEBUG=-all "$wine" wineboot -i >/dev/null 2>&1 || true
fi
export WINEDEBUG=-all
"${wine%/*}/wineserver" -w

folder="$scratch/class"
mkdir -p "$folder"
cp "$here/../../assets/MYFONT.DAT" "$folder/"
"$wine" "$exe" --naplo "$folder" >/dev/null

# A Wine session keeps its windows on one X display: each copy runs in a prefix of its
# own, as on a machine of its own in the classroom, on a screen of its own. The
# wineservers hold LockFileEx's locks as fcntl locks on the file, so the copies still
# wait for each other.
pids=()
for i in 1 2 3 4 5; do
  cp -a "$WINEPREFIX" "$scratch/prefix$i"
  WINEPREFIX="$scratch/prefix$i" "$here/with-xvfb.sh" python3 "$here/wine_classlog_copy.py" \
    "$exe" "$folder" "Tanuló $i" "$scratch/ready$i" "$scratch/go" &
  pids+=($!)
  sleep 0.3  # each takes a display of its own
done
for _ in $(seq 1200); do
  n=$(find "$scratch" -maxdepth 1 -name "ready*" | wc -l)
  [ "$n" = 5 ] && break
  sleep 0.1
done
touch "$scratch/go"
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

python3 - "$folder/eredmenyek.csv" "$status" <<'PY'
import sys
ok = sys.argv[2] == "0"
data = open(sys.argv[1], "rb").read()
lines = data.split(b"\r\n")
rows = [l.decode("utf-8").split(";") for l in lines[1:] if l]
def check(what, held):
    global ok
    print(("ok    " if held else "FAIL  ") + what)
    ok = ok and held
check("every copy played its part", sys.argv[2] == "0")
check("the header, then only whole lines with CRLF", data.startswith(b"\xef\xbb\xbf") and data.endswith(b"\r\n")
      and b"\n" not in data.replace(b"\r\n", b""))
names = sorted(r[1] for r in rows)
check("five rows, one from each copy: %s" % names, names == ["Tanuló %d" % i for i in range(1, 6)])
check("each whole: 11 fields, given up, its wrong pick",
      all(len(r) == 11 and r[4] == "feladta" and r[6] in ("0", "1") and
          (r[6] == "0") == (r[9] == "") for r in rows))
sys.exit(0 if ok else 1)
PY
