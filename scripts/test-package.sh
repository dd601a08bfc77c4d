#!/usr/bin/env bash
# Makes the Debian packages from the build and checks them: contents and control fields, lintian
# (errors fail, warnings are listed), and, when run as root, an install, a use and a removal on
# this machine, which is left as it was found.
#   scripts/test-package.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
export LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$root/scripts/package.sh" "$dir" >/dev/null
deb=$(ls "$dir"/packages/lumodb_*.deb)
dev=$(ls "$dir"/packages/lumodb-dev_*.deb)
version=$("$dir/app/lumodb" --version | awk '{print $2}')

# Contents: the paths each package must hold, and every font the build made.
paths() { dpkg-deb -c "$1" | awk '{print substr($6, 2)}'; }
has() {
  local list=$1 path
  shift
  for path; do grep -qx -- "$path" <<<"$list" || fail "no $path in the package"; done
}
program_files=$(paths "$deb")
has "$program_files" /usr/bin/lumodb /usr/share/applications/lumodb.desktop \
  /usr/share/icons/hicolor/scalable/apps/lumodb.svg /usr/share/man/man1/lumodb.1.gz \
  /usr/share/bash-completion/completions/lumodb /usr/share/doc/lumodb/copyright \
  /usr/share/doc/lumodb/changelog.gz
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' <<<"$program_files" || fail "no metainfo"
fonts_built=$(cd "$dir/fonts/truetype" && ls ./*.ttf | sed 's|^\./|/usr/share/fonts/truetype/lumodb/|')
[[ -n $fonts_built ]] || fail "the build made no fonts"
# shellcheck disable=SC2086
has "$program_files" $fonts_built
has "$(paths "$dev")" /usr/include/lumodb/barcode.h /usr/lib/cmake/lumodb/lumodbConfig.cmake \
  /usr/share/doc/lumodb-dev/copyright
pc=$(dpkg-deb --fsys-tarfile "$dev" | tar -xO --wildcards '*/lumodb.pc')
grep -qx 'prefix=/usr' <<<"$pc" || fail "lumodb.pc does not name the prefix /usr"

# Control fields.
field() { dpkg-deb -f "$1" "$2"; }
[[ $(field "$deb" Package) == lumodb && $(field "$dev" Package) == lumodb-dev ]] || fail "package names"
[[ $(field "$deb" Version) == "$version" ]] || fail "version $(field "$deb" Version), program $version"
[[ $(field "$deb" Section) == utils && $(field "$deb" Priority) == optional ]] || fail "section, priority"
field "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries: $(field "$deb" Depends)"
field "$deb" Maintainer | grep -q '<.*@.*>' || fail "no maintainer address"
dpkg-deb -I "$deb" >/dev/null

# lintian: errors fail; warnings and notes are listed for the record.
report=$(lintian --pedantic "$deb" "$dev" 2>&1 | grep -v 'running with root privileges' || true)
[[ -n $report ]] && echo "$report" | sort | uniq -c | sed 's/^ */lintian: /'
! grep -q '^E: ' <<<"$report" || fail "lintian reports errors"

echo "packages: contents, control fields and lintian pass"
if [[ $(id -u) -ne 0 ]]; then
  echo "packages: not root, so not installed"
  exit 0
fi
for name in lumodb lumodb-dev; do
  if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q ' installed'; then
    echo "packages: $name is installed on this machine already; install test skipped"
    exit 0
  fi
done

apt() {
  local out
  out=$(DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@" 2>&1) ||
    fail "apt-get $*: $out"
}
cleanup() { apt remove lumodb lumodb-dev || true; }
trap cleanup EXIT

# Install and use: on the PATH, the version, the fonts through fontconfig, the manual page, the
# completion, and the library through find_package and pkg-config.
apt install "$deb" "$dev"
installed=$(dpkg -L lumodb lumodb-dev)
[[ $(command -v lumodb) == /usr/bin/lumodb ]] || fail "lumodb is not on the PATH"
[[ $(lumodb --version) == "lumodb $version" ]] || fail "lumodb --version: $(lumodb --version)"
fontconfig=$(fc-list : family file)
for family in $(sed -n 's|.*/\(Lumo[^-]*\)-Regular\.ttf|\1|p' <<<"$fonts_built"); do
  grep -q "/usr/share/fonts/truetype/lumodb/$family-Regular.ttf: Lumo" <<<"$fontconfig" ||
    fail "fontconfig does not find $family"
done
grep -q ': Lumo EAN$' <<<"$fontconfig" || fail "fontconfig has no family Lumo EAN"
[[ $(man -w lumodb) == /usr/share/man/man1/lumodb.1.gz ]] || fail "man does not find lumodb(1)"
# The loader answers 124 when it has loaded a completion.
loaded=$(bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader lumodb
  complete -p lumodb' 2>&1)
grep -q _lumodb <<<"$loaded" || fail "bash does not load the completion: $loaded"
consumer=$(mktemp -d)
if ! (cmake -S "$root/tests/package" -B "$consumer" && cmake --build "$consumer" &&
  "$consumer/consumer") >/dev/null; then
  fail "find_package(lumodb) against the installed lumodb-dev"
fi
rm -rf "$consumer"
libs=$(pkg-config --libs lumodb)
[[ ${libs% } == -llumodb ]] || fail "pkg-config --libs lumodb: $libs"

# Remove: nothing of ours stays behind (no files, no fonts in fontconfig, no package state).
trap - EXIT
apt remove lumodb lumodb-dev
# Shared folders (/usr/share/applications) stay; files and our own folders must go.
while IFS= read -r path; do
  [[ -f $path || -L $path || ($path == *lumodb* && -e $path) ]] && fail "$path is left after removal"
done <<<"$installed"
! fc-list : file | grep /usr/share/fonts/truetype/lumodb/ || fail "fontconfig still lists the fonts"
for name in lumodb lumodb-dev; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$name" 2>/dev/null || true)
  [[ -z $status || $status == un* ]] || fail "$name is left in state '$status'"
done
echo "packages: installed, used and removed as root; nothing left behind"
