#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Completes lumodb command lines with the bash completion and compares the candidates, then types
# lines with Tab into an interactive bash on a terminal and compares the line readline leaves:
#   completion.sh PROGRAM COMPLETION_FILE
set -uo pipefail
export LC_ALL=C
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
export COMPLETION_FILE=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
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

# A separator option's value, after "=" or as the next word, is no positional argument.
expect "lumodb --separator , in.csv out.txt pne" "PNET|nospace"
expect "lumodb --sep ; in.csv out.txt E13.BHA 2 " "0 1"
expect "lumodb --separator "                     ", \\; \\\\t \\|"
expect "lumodb --ai 01=GTIN in.csv out.txt pne"  "PNET|nospace"

# The same as a person at a terminal meets it: readline splits words at "=" too, and replaces
# only what follows it. Each line is typed, then Tab, then a key bound to print the line.
python3 - <<'PYTHON' || failures=$((failures + 1))
import os, pty, re, select, sys

cases = [
    # typed, the line after Tab
    ("lumodb --separator=", "lumodb --separator="),
    ("lumodb --separator=,", "lumodb --separator=, "),
    ("lumodb --input-sep", "lumodb --input-separator="),
    ("lumodb --ve", "lumodb --version "),
    ("lumodb --yes in.c", "lumodb --yes in.csv "),
    ("lumodb --separator , in.csv out.txt pne", "lumodb --separator , in.csv out.txt PNET"),
    ("lumodb in.csv out.txt E13-0.BHA", "lumodb in.csv out.txt E13-0.BHAI"),
    ("lumodb -- --in", "lumodb -- --in"),
]
pid, fd = pty.fork()
if pid == 0:
    os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"],
               dict(os.environ, INPUTRC="/dev/null", TERM="dumb", PS1="$ "))

def read_until(pattern, timeout=10):
    seen = b""
    while True:
        ready, _, _ = select.select([fd], [], [], timeout)
        if not ready:
            sys.exit("terminal: timed out waiting for %r; got %r" % (pattern, seen[-300:]))
        seen += os.read(fd, 4096)
        match = re.search(pattern, seen)
        if match:
            return match

os.write(fd, b"source /usr/share/bash-completion/bash_completion; "
             b"source \"$COMPLETION_FILE\"; bind 'set bell-style none'; "
             b"bind -x '\"\\C-x\": printf \"\\n<<%s>>\\n\" \"$READLINE_LINE\"'; echo READY\n")
read_until(rb"\nREADY")
failed = 0
for typed, want in cases:
    os.write(fd, typed.encode() + b"\t")
    os.write(fd, b"\x18")
    got = read_until(rb"<<(.*?)>>\r?\n").group(1).decode()
    os.write(fd, b"\x15")  # empty the line for the next case
    if got != want:
        print("FAIL: typing '%s' and Tab gives '%s', expected '%s'" % (typed, got, want))
        failed += 1
os.write(fd, b"exit\n")
sys.exit(1 if failed else 0)
PYTHON

[[ $failures -eq 0 ]] && echo "bash completion: all cases pass"
exit $((failures > 0))
