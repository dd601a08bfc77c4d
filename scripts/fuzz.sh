#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang into build-fuzz and runs each for a bounded time from
# its seed corpus: scripts/fuzz.sh [SECONDS per target, default 60]. New inputs go to
# build-fuzz/corpus/NAME (the committed seeds under fuzz/corpus stay as they are); a crash stops
# the script with the reproducer in build-fuzz/crash-NAME-*.
# scripts/fuzz.sh --coverage replays the seeds and the grown corpora through a coverage build
# (build-fuzz-cov) and prints the line and branch coverage of the code each target reaches.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

# The sources each target exercises, for the coverage report.
declare -A covered=(
  [fuzz_record_format]="convert/record_format.cpp"
  [fuzz_barcode_encode]="encoder"
  [fuzz_split_command_line]="cli/command_line.cpp convert/convert_file.cpp"
  [fuzz_matrix]="encoder/matrix encoder/gs1"
)
# Where a target reaches only some functions of its file, the report names them.
declare -A functions=(
  [fuzz_split_command_line]="SplitCommandLine|ReadTypedNumber|ParseFieldNumber"
)

# Only the fuzz targets and what they link are built.
build() {
  CXX=clang++ CC=clang cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMODB_BUILD_FUZZ=ON -DLUMODB_BUILD_TESTS=OFF -DLUMODB_BUILD_BENCH=OFF "${@:2}" >/dev/null \
    && cmake --build "$1" -j "$(nproc)" --target lumodb_fuzzers >/dev/null \
    || { echo "fuzz build failed" >&2; exit 1; }
}

if [ "${1:-}" = "--coverage" ]; then
  dir=$root/build-fuzz-cov
  build "$dir" -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
    -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate"
  for fuzzer in "$dir"/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    corpora=("$root/fuzz/corpus/${name#fuzz_}")
    [ -d "$root/build-fuzz/corpus/${name#fuzz_}" ] && corpora+=("$root/build-fuzz/corpus/${name#fuzz_}")
    LLVM_PROFILE_FILE="$dir/$name.profraw" "$fuzzer" -runs=0 "${corpora[@]}" >/dev/null 2>&1
    llvm-profdata merge -sparse "$dir/$name.profraw" -o "$dir/$name.profdata"
    echo "== $name"
    sources=()
    for source in ${covered[$name]}; do sources+=("$root/$source"); done
    report=(llvm-cov report "$fuzzer" -instr-profile="$dir/$name.profdata" "${sources[@]}")
    if [ -n "${functions[$name]:-}" ]; then
      "${report[@]}" -show-functions | grep -E "^Name|${functions[$name]}" | awk '{$1 = $1} 1'
    else
      "${report[@]}" | sed "s|$root/||"
    fi
  done
  exit 0
fi

seconds=${1:-60}
dir=$root/build-fuzz
build "$dir"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for fuzzer in "$dir"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds=$root/fuzz/corpus/${name#fuzz_}
  corpus=$dir/corpus/${name#fuzz_}
  mkdir -p "$corpus"
  dict=()
  # A dictionary the build wrote from the registry comes before a checked-in one.
  for file in "$dir/fuzz/${name#fuzz_}.dict" "$root/fuzz/${name#fuzz_}.dict"; do
    [ -f "$file" ] && { dict=(-dict="$file"); break; }
  done
  echo "== $name: ${seconds}s"
  "$fuzzer" "$corpus" "$seeds" "${dict[@]}" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/crash-$name-" \
    2>"$dir/$name.log" || { tail -n 60 "$dir/$name.log" >&2; exit 1; }
  grep -E "^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|peak_rss_mb)" "$dir/$name.log" \
    | sed 's/^/   /'
done
