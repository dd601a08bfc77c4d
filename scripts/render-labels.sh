#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the top of an A4 label sheet printed by lumodb-labels from examples/products.csv to
# docs/labels.png, and one of 2-D labels to docs/labels-2d.png, with the fonts of the build
# (needs poppler-utils): scripts/render-labels.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
"$root/scripts/build.sh" "$dir" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$dir/fonts/truetype</dir>
  <cachedir>$work/cache</cachedir>
</fontconfig>
CONF
"$dir/cli/lumodb" --yes --separator=, "$root/examples/products.csv" "$work/labels.csv" E13-0.BA 2 1
FONTCONFIG_FILE="$work/fonts.conf" "$dir/labels/lumodb-labels" --font="Lumo EAN" \
  "$work/labels.csv" "$work/labels.pdf"
# The top two rows of labels (85 mm of the page) at 150 dpi.
pdftoppm -png -r 150 -f 1 -l 1 -x 0 -y 0 -W 1240 -H 502 -singlefile "$work/labels.pdf" \
  "$root/docs/labels"
echo "docs/labels.png"

# A label of every 2-D code, printed from one file in one merge (each code is its own run of the
# program, the records joined under one header).
records=("QR-0.BH|https://example.com/shelf/42" "DM-0.BH|LOT 2026-12"
  "GDM-0.BH|(01)09506000134352(10)ABC123(17)271231" "DLQR-0.BH|(01)09506000134352")
for n in "${!records[@]}"; do
  printf 'Id,Message\n%d,%s\n' $((n + 1)) "${records[n]#*|}" >"$work/in$n.csv"
  "$dir/cli/lumodb" --yes --separator=, "$work/in$n.csv" "$work/out$n.csv" "${records[n]%%|*}" 2 1
  if [ "$n" = 0 ]; then head -n 1 "$work/out$n.csv"; fi >>"$work/labels-2d.csv"
  tail -n +2 "$work/out$n.csv" >>"$work/labels-2d.csv"
done
FONTCONFIG_FILE="$work/fonts.conf" "$dir/labels/lumodb-labels" --font="Lumo Matrix" \
  "$work/labels-2d.csv" "$work/labels-2d.pdf"
pdftoppm -png -r 150 -f 1 -l 1 -x 0 -y 0 -W 1240 -H 502 -singlefile "$work/labels-2d.pdf" \
  "$root/docs/labels-2d"
echo "docs/labels-2d.png"
