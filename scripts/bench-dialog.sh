#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the dialog under Qt's offscreen platform: the preview's update time for 8 records (EAN-13
# and QR Code), and the run of 300,000 records through the dialog against the same run on the
# command line (same file, same machine), in alternating rounds, as medians: one pair of runs is
# mostly the disk's and the other programs' noise. scripts/bench-dialog.sh [RECORDS [ROUNDS]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
records=${1:-300000}
rounds=${2:-5}
build=$root/build
"$root/scripts/build.sh" "$build" >/dev/null
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$records" 'BEGIN { for (i = 1; i <= n; i++) printf "%d,%012d\n", i, 590000000000 + (i * 7919) % 1000000000 }' \
  >"$work/in.csv"
# Product links as a QR Code label carries them.
awk 'BEGIN { for (i = 1; i <= 100; i++) printf "%d,https://example.com/p/%012d?lot=%d\n", i, 590000000000 + i * 7919, i }' \
  >"$work/qr.csv"

bench=$build/bench/lumodb_dialog_bench
"$bench" preview "$work/in.csv" 2>/dev/null
"$bench" preview "$work/qr.csv" "QR Code" 2>/dev/null

seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
run_cli() {
  local start end
  rm -f "$work/cli.txt"  # both runs write a new file
  start=$(date +%s.%N)
  "$build/cli/lumodb" --yes "$work/in.csv" "$work/cli.txt" E13-0.BHA 2 0
  end=$(date +%s.%N)
  cli=$(seconds "$start" "$end")
}
run_dialog() {
  rm -f "$work/dialog.txt"
  read -r dialog written < <("$bench" run "$work/in.csv" "$work/dialog.txt" 2>/dev/null)
}
# Odd rounds start with the command line, even ones with the dialog: the file cache and the
# machine's other work favour neither.
results=$work/rounds.txt
for ((round = 1; round <= rounds; round++)); do
  if ((round % 2)); then run_cli; run_dialog; else run_dialog; run_cli; fi
  cmp -s "$work/cli.txt" "$work/dialog.txt" || { echo "the dialog's output differs" >&2; exit 1; }
  echo "$cli $dialog" >>"$results"
  awk -v r="$round" -v c="$cli" -v d="$dialog" -v w="$written" 'BEGIN {
    printf "round %d: command line %.2f s, dialog %.2f s (%d written), dialog / command line %.3f\n", r, c, d, w, d / c }'
done
awk -v n="$records" '
  function median(a, k,    i, j, t) {
    for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
  }
  { c[NR] = $1; d[NR] = $2; r[NR] = $2 / $1 }
  END {
    mc = median(c, NR); md = median(d, NR); mr = median(r, NR)
    printf "run of %d records, median of %d rounds: command line %.2f s, dialog %.2f s, median dialog / command line %.3f\n", n, NR, mc, md, mr
  }' "$results"
