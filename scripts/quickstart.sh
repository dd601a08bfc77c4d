#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs only what the program and its fonts need, builds them with their manual pages and
# lumodb-labels, and converts the bundled example file in the mail-merge form: field 2 of every
# record becomes an EAN-13 bar code string and its human-readable text. scripts/test.sh later
# builds the rest into the same folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
"$root/scripts/install-deps.sh" --quickstart
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
  -DLUMODB_BUILD_TESTS=OFF -DLUMODB_BUILD_BENCH=OFF >/dev/null
# FontForge's module greets with "Program root: ..." on standard error when it loads: not ours.
cmake --build "$build" -j "$(nproc)" --target lumodb lumodb_fonts lumodb_manpage lumodb_labels \
  2>&1 | { grep -v '^Program root: ' || true; }
out=$build/labels.csv
"$build/cli/lumodb" --yes --separator=, "$root/examples/products.csv" "$out" E13-0.BHA 2 1
cat <<DONE

Converted examples/products.csv: field 2 as EAN-13, one record per line, ready for a mail merge.
  output:   $out
  program:  $build/cli/lumodb        (manual: man -l $build/dist/lumodb.1)
  fonts:    $build/fonts/truetype/ (set BARCODE in "Lumo EAN"; for your user:
            bash scripts/install-fonts.sh)
  labels:   $build/labels/lumodb-labels   (manual: man -l $build/labels/lumodb-labels.1;
            it needs LibreOffice Writer and Base and python3-uno, and for --topic the Python
            module: bash scripts/test.sh builds it, or install the packages)
The first records of the output:
DONE
head -n 4 "$out"
