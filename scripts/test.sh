#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds lumodb and runs every test. With --sanitize the build and the
# tests use AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
if [ "${1:-}" = "--sanitize" ]; then
  BUILD_TYPE=Debug "$root/scripts/build.sh" "$root/build-asan" -DLUMODB_SANITIZE=ON -DLUMODB_BUILD_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)"
else
  # Everything on, whatever a quick start in the same folder left in its cache.
  "$root/scripts/build.sh" "$root/build" -DLUMODB_BUILD_TESTS=ON -DLUMODB_BUILD_BENCH=ON \
    -DLUMODB_BUILD_DIALOG=ON -DLUMODB_BUILD_FONTS=ON
  ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
fi
