#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each for a bounded time from
# its seed corpus: scripts/fuzz.sh [SECONDS per target, default 60]. New inputs go to
# build-fuzz/corpus/NAME (the committed seeds under fuzz/corpus stay as they are); a crash stops
# the script with the reproducer in build-fuzz/crash-NAME-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir=$root/build-fuzz
"$root/scripts/install-deps.sh"
CXX=clang++ CC=clang BUILD_TYPE=RelWithDebInfo "$root/scripts/build.sh" "$dir" \
  -DLUMODB_BUILD_FUZZ=ON -DLUMODB_BUILD_TESTS=OFF -DLUMODB_BUILD_BENCH=OFF >/dev/null \
  || { echo "fuzz build failed" >&2; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for fuzzer in "$dir"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds=$root/fuzz/corpus/${name#fuzz_}
  corpus=$dir/corpus/${name#fuzz_}
  mkdir -p "$corpus"
  dict=()
  [ -f "$root/fuzz/${name#fuzz_}.dict" ] && dict=(-dict="$root/fuzz/${name#fuzz_}.dict")
  echo "== $name: ${seconds}s"
  "$fuzzer" "$corpus" "$seeds" "${dict[@]}" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/crash-$name-" \
    2>"$dir/$name.log" || { tail -n 60 "$dir/$name.log" >&2; exit 1; }
  grep -E "^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|peak_rss_mb)" "$dir/$name.log" \
    | sed 's/^/   /'
done
