#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the lumodb bar code fonts for the current user, so that word processors find "Lumo EAN",
# "Lumo Code 128", their Tall variants and the others: copies them to ${XDG_DATA_HOME:-~/.local/share}/fonts/lumodb and
# refreshes fontconfig's cache. No root rights needed.
#
#   scripts/install-fonts.sh [FONT_DIR]     install (FONT_DIR: where the .ttf files are; by default
#                                           the fonts of the build in ./build, built when missing)
#   scripts/install-fonts.sh --uninstall    remove them again
#
# System-wide, `cmake --install build` puts them in <prefix>/share/fonts/truetype/lumodb instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dest="${XDG_DATA_HOME:-$HOME/.local/share}/fonts/lumodb"

refresh_cache() {
  if command -v fc-cache >/dev/null; then fc-cache -f "$(dirname "$dest")" >/dev/null; fi
}

if [ "${1:-}" = "--uninstall" ]; then
  rm -rf "$dest"
  refresh_cache
  echo "Removed the lumodb fonts from $dest"
  exit 0
fi

src=${1:-$root/build/fonts/truetype}
if ! compgen -G "$src/*.ttf" >/dev/null; then
  if [ $# -gt 0 ]; then
    echo "No .ttf files in $src" >&2
    exit 1
  fi
  echo "Building the fonts in $root/build ..."
  generator=()
  [ -f "$root/build/CMakeCache.txt" ] || generator=(-G Ninja)
  cmake -S "$root" -B "$root/build" "${generator[@]}" -DLUMODB_BUILD_FONTS=ON >/dev/null
  cmake --build "$root/build" --target lumodb_fonts >/dev/null
fi

mkdir -p "$dest"
install -m 644 "$src"/*.ttf "$dest"/
refresh_cache
echo "Installed $(ls "$dest"/*.ttf | wc -l) font files in $dest"

# The ISBN and ISSN texts are set in an OCR-A font, which Debian packages.
if command -v fc-list >/dev/null && [ -z "$(fc-list OCRA family)" ]; then
  echo "For the ISBN/ISSN text also install an OCR-A font: sudo apt-get install fonts-ocr-a"
fi
