#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building, testing, benchmarking and packaging lumodb need on Debian 12.
# Idempotent: only missing packages are fetched. Run as root (or with sudo available).
#   --quickstart  only what the command-line program and its fonts need (scripts/quickstart.sh)
#   --cli-only    only what the command-line program needs (no Qt, no test or font tools); build it
#                 with -DLUMODB_BUILD_DIALOG=OFF -DLUMODB_BUILD_TESTS=OFF (see the README)
#   --package     only what building the Debian packages needs (scripts/package.sh): the
#                 Build-Depends of debian/control and the packaging tools
set -euo pipefail

packages=(cmake ninja-build g++ libzint-dev)  # libzint: the 2-D symbols
case "${1:-}" in
  --cli-only) ;;
  --quickstart) packages+=(python3-fontforge) ;;
  --package)
    packages+=(
      debhelper dh-python dpkg-dev fakeroot
      pkg-config python3-dev pybind11-dev libreoffice-dev python3-fontforge qt6-base-dev qt6-svg-dev
    )
    ;;
  *)
    packages+=(
      pkg-config
      libgtest-dev libgmock-dev libbenchmark-dev
      qt6-base-dev qt6-svg-dev
      clang libclang-rt-14-dev
      libzint-dev libzxing-dev libzbar-dev libfreetype-dev
      python3-fontforge fontconfig fonts-ocr-a zlib1g-dev
      python3-dev pybind11-dev python3-pytest python3-dask python3-pandas
      libreoffice-calc-nogui libreoffice-writer-nogui libreoffice-base-nogui python3-uno libreoffice-dev
      ghostscript poppler-utils zbar-tools xvfb xauth
      man-db bash-completion desktop-file-utils appstream
      debhelper dh-python dpkg-dev fakeroot file lintian
    )
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  # Installed, or installed with a trigger still to run (another install is under way).
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -Eq 'install ok (installed|triggers-)' ||
    missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
# Waits for another package manager run to finish rather than failing.
wait_lock=(-o DPkg::Lock::Timeout=600)
"${as_root[@]}" apt-get "${wait_lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "${wait_lock[@]}" install -y -qq \
  --no-install-recommends "${missing[@]}" >/dev/null
