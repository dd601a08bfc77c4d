#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds lumodb (Release), runs the benchmarks and measures the program's peak memory, then prints
# the ratios that bench/README.md quotes, and times every entry users call (the C function, the
# Python module, the Calc add-in) with the typed and the plain Topic forms.
# scripts/bench.sh [REPETITIONS, default 3]
# The raw figures are kept in build/bench.json and build/bench-memory.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
repetitions=${1:-3}
build=$root/build
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build" >/dev/null

"$build/bench/lumodb_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true --benchmark_out="$build/bench.json" \
  --benchmark_out_format=json >/dev/null 2>"$build/bench.log" \
  || { cat "$build/bench.log" >&2; exit 1; }

# Peak resident memory of the program converting 10,000 and 1,000,000 records.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$build/bench-memory.txt"
for records in 10000 1000000; do
  awk -v n="$records" 'BEGIN { for (i = 1; i <= n; i++) printf "%d,%012d\n", i, 590000000000 + (i * 7919) % 1000000000 }' \
    >"$work/in.csv"
  rm -f "$work/out.txt"
  /usr/bin/time -f "%M" -o "$work/rss" "$build/cli/lumodb" --yes "$work/in.csv" "$work/out.txt" \
    E13-0.BHA 2 0
  echo "$records $(cat "$work/rss")" >>"$build/bench-memory.txt"
done

python3 - "$build/bench.json" "$build/bench-memory.txt" <<'EOF'
import json, sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
# The median of the repetitions where there are several, else the single run.
times = {}
for r in runs:
    if r.get("error_occurred"):
        times[r["run_name"]] = None
    elif r.get("aggregate_name", "median") == "median":
        times[r["run_name"]] = (r["cpu_time"], r["real_time"])

print("Encoding: zint encode time / BarcodeEncode time (CPU time, medians)")
print("| Topic | ratio |")
print("|---|---|")
for name, t in times.items():
    if not name.startswith("Encode/"):
        continue
    topic = name[len("Encode/"):]
    zint = times.get("Zint/" + topic)
    if t is None:
        print(f"| {topic} | no result |")
    elif zint:
        print(f"| {topic} | {zint[0] / t[0]:.1f} |")
    else:
        print(f"| {topic} | (no zint counterpart) |")
if times.get("Zint/Clear") and times.get("Zint/E13-0.BA"):
    share = times["Zint/Clear"][0] / times["Zint/E13-0.BA"][0]
    print(f"ZBarcode_Clear is {share:.0%} of zint's EAN-13 time.")

convert = times.get("Convert/E13-0.BHA/real_time")
flush = times.get("IoFloor/flush/real_time")
noflush = times.get("IoFloor/noflush/real_time")
print()
if convert and flush and noflush:
    print("Conversion of 1,000,000 records (wall time, CPU time in brackets)")
    print(f"ConvertFile / floor with flush: {convert[1] / flush[1]:.2f} ({convert[0] / flush[0]:.2f})")
    print(f"floor with flush / floor without: {flush[1] / noflush[1]:.1f} ({flush[0] / noflush[0]:.1f})")
    print(f"ConvertFile / floor without flush: {convert[1] / noflush[1]:.1f} ({convert[0] / noflush[0]:.1f})")
else:
    print("Conversion: no result (see build/bench.json)")

print()
print("Topic forms: BarcodeEncode and lumodb_encode (CPU time, medians, ns per call)")
print("| Topic | BarcodeEncode | lumodb_encode |")
print("|---|---|---|")
for name, t in times.items():
    if name.startswith("Topic/BarcodeEncode/") and t:
        topic = name.split("/", 2)[2]
        c = times.get("Topic/lumodb_encode/" + topic)
        print(f"| {topic} | {t[0]:.0f} | {c[0]:.0f} |" if c else f"| {topic} | {t[0]:.0f} | no result |")

memory = dict(line.split() for line in open(sys.argv[2]))
small, large = int(memory["10000"]), int(memory["1000000"])
print()
print(f"Peak memory: 10,000 records {small} KiB, 1,000,000 records {large} KiB, "
      f"ratio {large / small:.2f}")
EOF

# The entries above the C function, in the same build.
echo
echo "Python module (bench/python_bench.py)"
/usr/bin/python3 "$root/bench/python_bench.py" "$build"
if [ -f "$build/bindings/calc/lumodb.oxt" ] && command -v soffice >/dev/null; then
  echo
  echo "Calc add-in (bench/calc_bench.py, wall time of a full recalculation, median of 5)"
  /usr/bin/python3 "$root/bench/calc_bench.py" "$build"
fi
