#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the README's pictures of the EAN and UPC fonts, in both heights, from the built fonts:
# docs/ean-upc.png, docs/ean-upc-tall.png, docs/matrix.png and docs/matrix-stacked.png. scripts/render-fonts.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
[ -f "$dir/CMakeCache.txt" ] || cmake -S "$root" -B "$dir" -G Ninja >/dev/null
cmake --build "$dir" --target lumodb_font_pictures >/dev/null
mkdir -p "$root/docs"
# EAN-13 with a five-digit add-on, UPC-A, UPC-E and EAN-8 with the margin markers.
for height in "" Tall; do
  name=ean-upc${height:+-tall}.png
  "$dir/tests/fonts/lumodb_font_pictures" "$root/docs/$name" 3 \
    "LumoEAN$height:E135-0.BA:97803064061551995" "LumoUPC$height:UA-0.BA:03600029145" \
    "LumoUPC$height:UE-0.BA:425261" "LumoEAN$height:E8-1.BA:9638507"
  echo "docs/$name"
done
# The 2-D forms in Lumo Matrix: QR Code, Data Matrix, GS1 DataMatrix, GS1 Digital Link QR.
"$dir/tests/fonts/lumodb_font_pictures" "$root/docs/matrix.png" 4 \
  "LumoMatrix:QR-M.B:https://example.com/shelf/42" "LumoMatrix:DM-0.B:LOT 2026-12" \
  "LumoMatrix:GDM-0.B:(01)09506000134352(17)271231(10)ABC123" \
  "LumoMatrix:DLQR-0.B:(01)09506000134352(17)271231(10)ABC123"
echo "docs/matrix.png"
# The codes the library makes from a message as it is: PDF417, MicroPDF417, Aztec Code.
"$dir/tests/fonts/lumodb_font_pictures" "$root/docs/matrix-stacked.png" 4 \
  "LumoMatrix:PDF-0.B:Boarding pass LUMO 042 seat 7A" "LumoMatrix:MPDF-0.B:LOT 2026-12" \
  "LumoMatrix:AZ-0.B:Ticket 2026-12-18 zone 3"
echo "docs/matrix-stacked.png"
