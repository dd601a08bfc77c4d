#!/usr/bin/env bash
# Installs what building, testing, benchmarking and packaging lumodb need on Debian 12.
# Idempotent: only missing packages are fetched. Run as root (or with sudo available).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev
  clang libclang-rt-14-dev
  libzint-dev libzxing-dev libzbar-dev libfreetype-dev
  python3-fontforge fontconfig fonts-ocr-a
  python3 man-db bash-completion desktop-file-utils appstream
  dpkg-dev fakeroot file lintian
)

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
