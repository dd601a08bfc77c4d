#!/usr/bin/env bash
# Checks the files that make lumodb a desktop application: the menu entry and the AppStream
# metainfo validate, and the manual page renders without warnings and says every option, exit
# status and symbology code that the program itself gives.
#   desktop.sh PROGRAM DESKTOP_FILE METAINFO_FILE MANUAL_PAGE
set -uo pipefail
export LC_ALL=C.UTF-8
program=$1 desktop=$2 metainfo=$3 page=$4
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Hints are advice, not faults; errors and warnings fail.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
grep -v ': hint: ' <<<"$out" | grep . && fail "desktop-file-validate reports the above"
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $out"

# The check Debian's tools run on manual pages: any message from man on stderr is a fault.
out=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[[ -z $out ]] || fail "man reports: $out"
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
section() { # the text of one section of the rendered page
  awk -v name="$1" '/^[A-Z]/ { on = ($0 == name) } on' <<<"$text"
}

help=$("$program" --help)
for option in $(sed -n 's/^  \(--[a-z-]*\).*/\1/p' <<<"$help"); do
  section OPTIONS | grep -q -- "^ *$option" || fail "no $option in OPTIONS"
done
for status in $(sed -n '/^Exit status/,$ s/^  \([0-9]\)  .*/\1/p' <<<"$help"); do
  section "EXIT STATUS" | grep -q "^ *$status " || fail "no status $status in EXIT STATUS"
done
codes=$("$program" --list-codes) || fail "--list-codes failed"
listed=$(section "SYMBOLOGY CODES" | tr -s ' ')
while IFS= read -r row; do
  code=${row%%$'\t'*} rest=${row#*$'\t'}
  family=${rest%%$'\t'*} name=${rest#*$'\t'}
  entry=" $code $name${family:+; font $family}"
  grep -qF -- "$entry" <<<"$listed" || fail "no '$entry' in SYMBOLOGY CODES"
done <<<"$codes"
section SYNOPSIS | grep -q "lumodb \[OPTIONS\] Infile" || fail "no synopsis"

# The examples run as printed, on the project's example file.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$0")/../../examples/products.csv" "$work/products.csv"
cp "$work/products.csv" "$work/orders.csv"
examples=$(sed -n '/^\.EX/,/^\.EE/ { /^lumodb /p }' "$page" | sed 's/\\-/-/g')
[[ -n $examples ]] || fail "no examples"
while read -r -a words; do
  (cd "$work" && "$program" "${words[@]:1}" </dev/null >/dev/null 2>&1) || fail "example fails: ${words[*]}"
done <<<"$examples"

[[ $failures -eq 0 ]] && echo "desktop entry, metainfo and manual page: all checks pass"
exit $((failures > 0))
