#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the main dialog and its About box to docs/dialog.png and docs/about-box.png under Qt's
# offscreen platform (no display needed): scripts/render-dialog.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
"$root/scripts/build.sh" "$dir" >/dev/null
mkdir -p "$root/docs"
# The dialog previews the example export, as a person would see it after choosing it.
# From the project folder, so that the picture shows the short relative path.
cd "$root"
QT_QPA_PLATFORM=offscreen "$dir/dialog/lumodb_render_dialog" docs examples/products.csv
