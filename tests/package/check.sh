#!/usr/bin/env bash
# Installs the build into a scratch prefix, then builds and runs the consumer against it.
set -euo pipefail
build=$1 source=$2 work=$3
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$source" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" >/dev/null
"$work/build/consumer"
test -f "$work/prefix/lib/pkgconfig/lumodb.pc" || test -f "$work"/prefix/lib/*/pkgconfig/lumodb.pc
