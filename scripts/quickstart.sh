#!/usr/bin/env bash
# Installs what is missing, builds lumodb and converts the bundled example file: the second field
# of every record becomes an EAN-13 bar code string and its human-readable text.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
out="$root/build/example-out.txt"
"$root/build/cli/lumodb" --yes "$root/examples/products.csv" "$out" E13-0.BHA 2 1
echo "Converted examples/products.csv into $out; its first records:"
head -n 12 "$out"
