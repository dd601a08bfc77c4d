#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak resident memory of the lumodb program making GS1 DataBar for 10,000 and 100,000 records:
# Omnidirectional from 13-digit GTINs (flag A adds the check digit) and Expanded Stacked from
# element strings with a variable-length lot in the middle. Flat memory: the two figures agree.
# bench/databar_memory.sh [BUILD_DIR, default build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for topic in DBO-0.BHA DBES-0.BH; do
  for records in 10000 100000; do
    awk -v n="$records" -v topic="$topic" 'BEGIN {
      for (i = 1; i <= n; i++) {
        gtin = sprintf("095%010d", (i * 7919) % 10000000000)
        if (topic ~ /^DBO/) { printf "%d;%s\n", i, gtin; continue }
        # Expanded: the GTIN with its check digit, a lot of 1 to 8 characters, a date.
        sum = 0
        for (k = 13; k >= 1; k--) sum += substr(gtin, k, 1) * ((13 - k) % 2 ? 1 : 3)
        printf "%d;(01)%s%d(10)L%d(17)27%02d%02d\n", i, gtin, (10 - sum % 10) % 10,
          i % 10000000, i % 12 + 1, i % 28 + 1
      }
    }' >"$work/in.csv"
    rm -f "$work/out.csv"
    /usr/bin/time -f "%M %e" -o "$work/rss" "$build/cli/lumodb" --yes --input-separator=';' \
      "$work/in.csv" "$work/out.csv" "$topic" 2 0
    read -r rss seconds <"$work/rss"
    printf '%-10s %7d records: max RSS %6d KiB, %5.1f s, output %d bytes\n' "$topic" "$records" \
      "$rss" "$seconds" "$(stat -c %s "$work/out.csv")"
  done
done
