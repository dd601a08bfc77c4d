#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Completes lumodb command lines with the bash completion and compares the candidates:
#   completion.sh PROGRAM COMPLETION_FILE
set -uo pipefail
export LC_ALL=C
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion
# shellcheck source=/dev/null
source "$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$program" "$work/lumodb"
touch "$work/in.csv" "$work/input.txt"
cd "$work" || exit 1
PATH=$work:$PATH

# compopt only works inside a real completion; record what was asked for instead.
compopt() { [[ " $* " == *" nospace "* ]] && nospace=1; return 0; }

# Prints the sorted candidates for the command line (the cursor at its end), then "nospace" when
# no blank is to follow.
candidates() {
  local line=$1
  COMP_LINE=$line COMP_POINT=${#line} COMPREPLY=() nospace=
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _lumodb lumodb "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
  [[ -n $nospace ]] && echo nospace
}

failures=0
expect() {
  local line=$1 want=$2 got
  got=$(candidates "$line" | paste -sd'|')
  if [[ $got != "$want" ]]; then
    echo "FAIL: '$line' completes to '$got', expected '$want'"
    failures=$((failures + 1))
  fi
}

# line                                         candidates|nospace
expect "lumodb --se"                           "--separator=|nospace"
expect "lumodb --ver"                          "--version"
expect "lumodb --in"                           "--input-separator=|nospace"
expect "lumodb in"                             "in.csv input.txt"
expect "lumodb in.csv out.txt E1"              "E128 E13 E132 E135|nospace"
expect "lumodb in.csv out.txt e13"             "E13 E132 E135|nospace"
expect "lumodb in.csv out.txt E132"            "E132- E132.|nospace"
expect "lumodb --yes in.csv out.txt pne"       "PNET|nospace"
expect "lumodb in.csv out.txt E13-"            "E13-0|nospace"
expect "lumodb in.csv out.txt C39-1"           "C39-1.|nospace"
expect "lumodb in.csv out.txt E13-0."          "E13-0.A E13-0.B E13-0.H E13-0.I|nospace"
expect "lumodb in.csv out.txt E13-0.BH"        "E13-0.BHA E13-0.BHI|nospace"
expect "lumodb in.csv out.txt E13-0.BHAI"      "|nospace"
expect "lumodb in.csv out.txt E13.BHA 2 "      "0 1"
# After a lone "--" a word starting with "-" is a file name, and options no longer count.
expect "lumodb -- --se"                        ""
expect "lumodb --no -- in.csv out.txt E13"     "E13 E132 E135|nospace"
# "-" (standard input or output) counts as a file name.
expect "lumodb - - pn"                         "PNET|nospace"
# Every code the program lists is offered for an empty Topic.
want=$("$program" --list-codes | cut -f1 | sort | paste -sd' ')
[[ -n $want ]] || { echo "FAIL: the program lists no codes"; failures=$((failures + 1)); }
expect "lumodb in.csv out.txt "                "$want|nospace"

[[ $failures -eq 0 ]] && echo "bash completion: all cases pass"
exit $((failures > 0))
