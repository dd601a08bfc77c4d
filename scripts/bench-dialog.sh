#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the dialog under Qt's offscreen platform: the preview's update time for 8 records, and
# one run of 300,000 records through the dialog against the same run on the command line (same
# file, same machine, one after the other). scripts/bench-dialog.sh [RECORDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
records=${1:-300000}
build=$root/build
"$root/scripts/build.sh" "$build" >/dev/null
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$records" 'BEGIN { for (i = 1; i <= n; i++) printf "%d,%012d\n", i, 590000000000 + (i * 7919) % 1000000000 }' \
  >"$work/in.csv"

"$build/bench/lumodb_dialog_bench" preview "$work/in.csv" 2>/dev/null

start=$(date +%s.%N)
"$build/cli/lumodb" --yes "$work/in.csv" "$work/cli.txt" E13-0.BHA 2 0
end=$(date +%s.%N)
cli=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
read -r dialog written < <("$build/bench/lumodb_dialog_bench" run "$work/in.csv" "$work/dialog.txt" 2>/dev/null)
cmp -s "$work/cli.txt" "$work/dialog.txt" || { echo "the dialog's output differs" >&2; exit 1; }
awk -v n="$records" -v c="$cli" -v d="$dialog" -v w="$written" 'BEGIN {
  printf "run of %d records: command line %.2f s, dialog %.2f s (%d written), dialog / command line %.3f\n", n, c, d, w, d / c }'
