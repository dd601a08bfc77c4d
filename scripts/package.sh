#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes lumodb's Debian packages with debhelper (debian/): scripts/package.sh [DIR] (default
# build-deb). Builds from a copy of the source in DIR/source, so that the source tree stays clean,
# and writes the .deb files into DIR/packages, printing their paths.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-deb}
"$root/scripts/install-deps.sh" --package
rm -rf "$dir/source" "$dir/packages"
mkdir -p "$dir/source" "$dir/packages"
# Everything but the version control data and build folders.
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude='./obj-*' -cf - . |
  tar -C "$dir/source" -xf -
log=$dir/dpkg-buildpackage.log
if ! (cd "$dir/source" && DEB_BUILD_OPTIONS="parallel=$(nproc) noddebs ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -b -us -uc) >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "dpkg-buildpackage failed; the whole log: $log" >&2
  exit 1
fi
mv "$dir"/*.deb "$dir/packages/"
rm -f "$dir"/*.buildinfo "$dir"/*.changes
ls "$dir"/packages/*.deb
