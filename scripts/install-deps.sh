#!/usr/bin/env bash
# Installs what building, testing, benchmarking and packaging lumodb need on Debian 12.
# Idempotent: only missing packages are fetched. Run as root (or with sudo available).
#   --cli-only  only what the command-line program needs (no Qt, no test or font tools); build it
#               with -DLUMODB_BUILD_DIALOG=OFF -DLUMODB_BUILD_TESTS=OFF (see the README)
set -euo pipefail

packages=(cmake ninja-build g++ libzint-dev)  # libzint: the 2-D symbols
if [ "${1:-}" != "--cli-only" ]; then
  packages+=(
    pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev
    clang libclang-rt-14-dev
    libzint-dev libzxing-dev libzbar-dev libfreetype-dev
    python3-fontforge fontconfig fonts-ocr-a zlib1g-dev
    python3-dev pybind11-dev python3-pytest
    libreoffice-calc-nogui libreoffice-writer-nogui libreoffice-base-nogui python3-uno libreoffice-dev
    ghostscript poppler-utils zbar-tools python3-dask xvfb xauth
    man-db bash-completion desktop-file-utils appstream dpkg-dev fakeroot file lintian
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
