#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, in build/fuzz), replays the inputs that once found a
# fault, and runs each target for a fixed number of inputs.
#
#   fuzz/build-and-run.sh [runs]
#
# Without an argument the text, class-log, practice and card-text targets take 200000
# inputs and the hall-of-fame target, which draws a whole screen and writes the file each
# time, 30000.
# KALVORA_FUZZ_SECONDS bounds each run in time as well (default 120).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${KALVORA_FUZZ_SECONDS:-120}
declare -A runs=([text]=${1:-200000} [halloffame]=${1:-30000} [classlog]=${1:-200000}
             [practice]=${1:-200000} [expression]=${1:-200000})
out="$root/build/fuzz"
cmake --preset fuzz -S "$root" >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# Seeds: the default table, a short and a long file, damaged records; a few texts.
python3 - "$out/corpus" <<'PY'
import os, struct, sys
base = sys.argv[1]
def put(target, name, data):
    os.makedirs(os.path.join(base, target), exist_ok=True)
    with open(os.path.join(base, target, name), "wb") as f:
        f.write(data)
default = bytes([10]) + b"ismeretlen" + bytes(10) + struct.pack("<hh", 0, 999)
put("halloffame", "default", default * 10)
put("halloffame", "short", (default * 10)[:249])
put("halloffame", "long", default * 12)
damaged = bytes([200]) + bytes(range(0x80, 0x94)) + struct.pack("<hh", -32768, -1)
put("halloffame", "damaged", damaged * 10)
head = bytes([1]) + struct.pack("<hh", 30, 20) + bytes([5, 3, 1, 1])
put("text", "instruction", head + b"Keresd meg azokat a p\xa0rokat, amelyek egyenl\x93k egym\xa0ssal.")
put("text", "title", bytes([2]) + struct.pack("<hh", 318, 72) + bytes([12, 6, 1, 1]) + b"Kalvora 2")
put("text", "edge", bytes([0]) + struct.pack("<hh", 636, 470) + bytes([14, 3, 0, 2]) + bytes(range(256))[:200])
header = "\ufeffidőpont;név;felhasználó;gép;eredmény;jó;rossz;százalék;másodperc;tévesztések;fajták\r\n"
row = "2026-12-25T10:15:03+01:00;\"Kiss; Ödön\";diak07;lab-pc3;kész;8;1;89;95;'- a² - ab ≠ a² + ab;12:9\r\n"
put("classlog", "written", (header + row + row.replace("kész", "feladta")).encode())
put("classlog", "saved", (header.replace(";", ",") + "2026.12.25. 10:15,=x,a,b,kész,8,0,100,9,,\n").encode())
for name, card in [("square", "4a² - 12.ab + 9b²"), ("product", "-3a . (2a+5b)"), ("dots", "2.3.a.a")]:
    put("expression", name, card.replace("²", "\xfd").encode("latin-1"))
put("classlog", "torn", (header + row + "2026-12-25T10:1;\"Torn").encode())
plan = "\ufeff# Kalvora 2 - gyakorlás\r\n#\r\n4  (a+b)² = a² + 2ab + b²\r\n13  p(qa+rb)\r\n"
put("practice", "written", plan.encode())
put("practice", "spreadsheet", b'"#2  (a-b)";\n"   9 a(a+b)";\n;\n17,,\n0;\n')
put("practice", "utf16", b"\xff\xfe" + "4\r\nnégy\r\n16".encode("utf-16-le"))
put("practice", "link", b"1,2,4,9;x+17")
PY

status=0
for target in text halloffame classlog practice expression; do
  if [ -d "$root/fuzz/regressions/$target" ]; then
    echo "== $target: inputs that once found a fault" >&2
    "$out/${target}_fuzz" "$root/fuzz/regressions/$target"/* >"$out/$target-regressions.log" 2>&1 || {
      grep -E 'fuzz:|ERROR|SUMMARY' "$out/$target-regressions.log" >&2
      status=1
    }
  fi
  echo "== $target: ${runs[$target]} inputs (at most $seconds s)" >&2
  mkdir -p "$out/findings/$target"
  if ! (cd "$out/findings/$target" &&
        "$out/${target}_fuzz" -runs="${runs[$target]}" -max_total_time="$seconds" -max_len=512 \
          -print_final_stats=1 "$out/corpus/$target" >"$out/$target.log" 2>&1); then
    tail -40 "$out/$target.log" >&2
    echo "$target: a finding; the input is in $out/findings/$target" >&2
    status=1
  else
    grep -E '^(stat::number_of_executed_units|Done)' "$out/$target.log" >&2 || true
  fi
done
exit "$status"
