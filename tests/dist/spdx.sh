#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source and script file names its licence in an SPDX line, its first comment line (the
# line after a #! line): spdx.sh SOURCE_DIR. Names every file without one.
set -uo pipefail
cd "$1" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files --cached --others --exclude-standard)
else
  files=$(find . -path './build*' -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||')
fi
missing=0
while IFS= read -r file; do
  [[ -f $file ]] || continue
  case $file in
    *.cpp | *.h | *.c | *.py | *.pyi | *.sh | *.cmake | *.cmake.in | *CMakeLists.txt | *.idl | \
      *.bash-completion) ;;
    *) head -c 2 "$file" | grep -q '^#!' || continue ;;  # other files only when they are scripts
  esac
  first=$(head -n 1 "$file")
  [[ $first == '#!'* ]] && first=$(sed -n 2p "$file")
  if ! [[ $first =~ ^(//|#)\ SPDX-License-Identifier:\ (MIT|OFL-1\.1)$ ]]; then
    echo "no SPDX line as first comment line: $file"
    missing=$((missing + 1))
  fi
done <<<"$files"
[[ $missing -eq 0 ]] && echo "SPDX lines: every source and script file has one"
exit $((missing > 0))
