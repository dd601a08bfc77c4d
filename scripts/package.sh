#!/usr/bin/env bash
# Builds lumodb for /usr and makes its Debian packages from that build: scripts/package.sh [DIR]
# (default build-deb). Writes lumodb, liblumodb0, lumodb-dev and python3-lumodb
# _VERSION_ARCH.deb into DIR/packages and prints their paths.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-deb}
"$root/scripts/install-deps.sh"
# The prefix decides the paths inside the build (the Python module's folder, the multiarch library
# folder), so the packages have a build of their own; the tests are not part of it.
# With Debian's hardening flags (stack protector, fortified libc calls, read-only relocations
# bound at start); without -g, as the packages are stripped.
flags() { (cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags=$(flags LDFLAGS)
"$root/scripts/build.sh" "$dir" -DCMAKE_INSTALL_PREFIX=/usr -DLUMODB_BUILD_TESTS=OFF \
  -DLUMODB_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="${cxxflags/-g /}" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
rm -rf "$dir/packages"
# fakeroot: the files in the packages belong to root whoever builds them.
if ! out=$(cd "$dir" && fakeroot cpack -G DEB -B "$dir/packages" 2>&1); then
  echo "$out" >&2
  exit 1
fi
ls "$dir"/packages/*.deb
