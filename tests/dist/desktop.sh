#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The menu entry and the AppStream metainfo validate: desktop.sh DESKTOP_FILE METAINFO_FILE
set -uo pipefail
export LC_ALL=C.UTF-8
desktop=$1 metainfo=$2
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Hints are advice, not faults; errors and warnings fail.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
grep -v ': hint: ' <<<"$out" | grep . && fail "desktop-file-validate reports the above"
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $out"

[[ $failures -eq 0 ]] && echo "desktop entry and metainfo: valid"
exit $((failures > 0))
