#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page renders without warnings, says every option, exit status, symbology code and
# format option that the program itself gives, states the sizes the fonts page states, and its
# examples run as printed:
#   manpage.sh PROGRAM MANUAL_PAGE EXAMPLE_CSV FONTS_PAGE
set -uo pipefail
export LC_ALL=C.UTF-8
program=$1 page=$2 examples_file=$3 fonts_page=$4
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The check Debian's tools run on manual pages: any message from man on stderr is a fault.
out=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[[ -z $out ]] || fail "man reports: $out"
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
section() { # the text of one section of the rendered page
  awk -v name="$1" '/^[A-Z]/ { on = ($0 == name) } on' <<<"$text"
}

help=$("$program" --help)
options=$(section OPTIONS) statuses=$(section "EXIT STATUS")
for option in $(sed -n 's/^  \(--[a-z-]*\).*/\1/p' <<<"$help"); do
  grep -q -- "^ *$option" <<<"$options" || fail "no $option in OPTIONS"
done
for status in $(sed -n '/^Exit status/,$ s/^  \([0-9]\)  .*/\1/p' <<<"$help"); do
  grep -q "^ *$status " <<<"$statuses" || fail "no status $status in EXIT STATUS"
done
codes=$("$program" --list-codes) || fail "--list-codes failed"
listed=$(section "SYMBOLOGY CODES" | tr -s ' ')
while IFS= read -r row; do
  code=${row%%$'\t'*} rest=${row#*$'\t'}
  family=${rest%%$'\t'*} name=${rest#*$'\t'}
  entry=" $code $name${family:+; font $family}"
  grep -qF -- "$entry" <<<"$listed" || fail "no '$entry' in SYMBOLOGY CODES"
done <<<"$codes"
grep -q "lumodb \[OPTIONS\] Infile" <<<"$(section SYNOPSIS)" || fail "no synopsis"
# Every code with options lists them, each with what it does (here Code 128's subset C).
grep -A8 '^ *C128 ' <<<"$listed" | grep -qE '^\s*3\s+Limit to Code 128 Subset C only\.' ||
  fail "no format options under C128"

# Sizes, dots per module and quiet zones: every figure the page gives, the fonts page gives too.
flat() { sed -e 's/\\-/-/g' -e 's/[*`]//g' | tr -s ' \n' '  '; }
sizes=$(sed -n '/^\.SH FONTS AND SIZES/,/^\.SH [^F]/p' "$page" | grep -v '^\.' | flat)
fonts_text=$(flat <"$fonts_page")
[[ -n $sizes ]] || fail "no FONTS AND SIZES section"
while IFS= read -r figure; do
  grep -qF -- "$figure" <<<"$fonts_text" || fail "'$figure' is in the manual page, not in $fonts_page"
done < <(grep -oE '(at least )?[0-9]+(\.[0-9]+)?[ -]?(pt( = [0-9]+)?|dpi|mm|%|dots?|modules?)|at least [0-9]+' <<<"$sizes")
# Each tag of a list is one word (an option, a status, a code), its text beside it, not in it.
# (Files are tagged by their path in italics.)
bad_tags=$(sed -n '/^\.TP$/ { n; p }' "$page" | grep -v -e '^\.I ' -e '^\\fB[^ ]*\\fR\(=\\fI[^ ]*\\fR\)\?$')
[[ -z $bad_tags ]] || fail "list tags that are more than a word: $bad_tags"

# The examples run as printed, on the project's example file.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples_file" "$work/products.csv"
cp "$work/products.csv" "$work/orders.csv"
examples=$(sed -n '/^\.EX/,/^\.EE/ { /^lumodb /p }' "$page" | sed 's/\\-/-/g')
[[ -n $examples ]] || fail "no examples"
while read -r -a words; do
  (cd "$work" && "$program" "${words[@]:1}" </dev/null >/dev/null 2>&1) || fail "example fails: ${words[*]}"
done <<<"$examples"

[[ $failures -eq 0 ]] && echo "manual page: all checks pass"
exit $((failures > 0))
