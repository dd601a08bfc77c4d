#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix, then builds and runs the consumers against it: through
# the CMake package, and a C program through pkg-config.
set -euo pipefail
build=$1 source=$2 work=$3  # $4: a Python to try the installed module with
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$source" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" >/dev/null
"$work/build/consumer"
"$work/build/c_consumer"

pc=$(find "$work/prefix" -name lumodb.pc)
libdir=$(dirname "$(dirname "$pc")")
test -L "$libdir/liblumodb.so" && test -L "$libdir/liblumodb.so.0"
# shellcheck disable=SC2046
cc -o "$work/c_consumer_pc" "$source/c_consumer.c" \
  $(PKG_CONFIG_PATH="$(dirname "$pc")" pkg-config --define-variable=prefix="$work/prefix" --cflags --libs lumodb) -Wl,-rpath,"$libdir"
readelf -d "$work/c_consumer_pc" | grep -q 'NEEDED.*liblumodb\.so\.0'
"$work/c_consumer_pc"

# The Python module lands where Debian's python3 looks under this prefix, as a package with its type
# stubs, and works from there.
if [ -n "${4:-}" ]; then
  module=$(find "$work/prefix" -name '__init__.cpython-*.so')
  case "$module" in
    "$work"/prefix/lib/python3*/dist-packages/lumodb/__init__.cpython-*.so) ;;
    *) echo "Python module not installed to lib/python3*/dist-packages/lumodb: '$module'"; exit 1 ;;
  esac
  package=$(dirname "$module")
  test -f "$package/__init__.pyi" && test -f "$package/py.typed"
  PYTHONPATH=$(dirname "$package") "$4" -c \
    'import lumodb; assert lumodb.encode("E13-0.A", "590123412345") == ("5JabCDekLMNOPRl", "5901234123457")'
fi
