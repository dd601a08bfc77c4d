#!/usr/bin/env bash
# Builds lumodb and makes its Debian packages from that build: scripts/package.sh [BUILD_DIR].
# Writes lumodb_VERSION_ARCH.deb (the program, fonts, menu entry, manual page, completion) and
# lumodb-dev_VERSION_ARCH.deb (the encoder library) into BUILD_DIR/packages and prints their paths.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$dir"
rm -rf "$dir/packages"
# fakeroot: the files in the packages belong to root whoever builds them.
if ! out=$(cd "$dir" && fakeroot cpack -G DEB -B "$dir/packages" 2>&1); then
  echo "$out" >&2
  exit 1
fi
ls "$dir"/packages/*.deb
