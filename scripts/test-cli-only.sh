#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds lumodb without the dialog (build-cli), runs the command-line, conversion, dialog-logic and
# prompt tests there
# and checks that the program links no Qt library.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-cli
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMODB_BUILD_DIALOG=OFF \
  -DLUMODB_BUILD_BENCH=OFF -DLUMODB_BUILD_FONTS=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target lumodb test_cli test_convert test_dialog test_ui
for t in cli convert dialog ui; do "$dir/tests/test_$t" --gtest_brief=1; done
if ldd "$dir/cli/lumodb" | grep -i 'qt'; then
  echo "the program built without the dialog links Qt" >&2
  exit 1
fi
echo "build-cli/cli/lumodb links no Qt library"
