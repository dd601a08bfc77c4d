#!/usr/bin/env bash
# Makes the Debian packages from the build and checks them: contents and control fields, lintian
# (errors fail, warnings are listed), and, when run as root, an install, a use and a removal on
# this machine, which is left as it was found.
#   scripts/test-package.sh [BUILD_DIR]   (default build-deb, as scripts/package.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-deb}
export LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$root/scripts/package.sh" "$dir" >/dev/null
package() { ls "$dir/packages/$1"_*.deb; }
deb=$(package lumodb) lib=$(package liblumodb0) dev=$(package lumodb-dev)
python=$(package python3-lumodb 2>/dev/null || true)
debs=("$deb" "$lib" "$dev" ${python:+"$python"})
version=$("$dir/cli/lumodb" --version | awk '{print $2}')
libdir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)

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
  /usr/share/bash-completion/completions/lumodb
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' <<<"$program_files" || fail "no metainfo"
fonts_built=$(cd "$dir/fonts/truetype" && ls ./*.ttf | sed 's|^\./|/usr/share/fonts/truetype/lumodb/|')
[[ -n $fonts_built ]] || fail "the build made no fonts"
# shellcheck disable=SC2086
has "$program_files" $fonts_built
has "$(paths "$lib")" "$libdir/liblumodb.so.0"
has "$(paths "$dev")" /usr/include/lumodb/barcode.h /usr/include/lumodb/lumodb.h "$libdir/liblumodb.a" \
  "$libdir/liblumodb.so" "$libdir/cmake/lumodb/lumodbConfig.cmake" "$libdir/pkgconfig/lumodb.pc"
[[ -z $python ]] || has "$(paths "$python")" "$(/usr/bin/python3 -c 'import sysconfig; print(
  "/usr/lib/python3/dist-packages/lumodb" + sysconfig.get_config_var("EXT_SUFFIX"))')"
for d in "${debs[@]}"; do
  name=$(dpkg-deb -f "$d" Package)
  has "$(paths "$d")" "/usr/share/doc/$name/copyright" "/usr/share/doc/$name/changelog.gz"
done
pc=$(dpkg-deb --fsys-tarfile "$dev" | tar -xO --wildcards '*/lumodb.pc')
grep -qx 'prefix=/usr' <<<"$pc" || fail "lumodb.pc does not name the prefix /usr"

# Control fields.
field() { dpkg-deb -f "$1" "$2"; }
for d in "${debs[@]}"; do
  [[ $(field "$d" Version) == "$version" ]] || fail "$d: version $(field "$d" Version), program $version"
  [[ $(field "$d" Priority) == optional ]] || fail "$d: priority"
  field "$d" Maintainer | grep -q '<.*@.*>' || fail "$d: no maintainer address"
  dpkg-deb -I "$d" >/dev/null
done
[[ $(field "$deb" Section) == utils && $(field "$lib" Section) == libs &&
  $(field "$dev" Section) == libdevel ]] || fail "sections"
depends=$(field "$deb" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "lumodb: Depends lacks the Qt libraries: $depends"
[[ $(field "$dev" Depends) == *"liblumodb0 (= $version)"* ]] || fail "lumodb-dev: Depends"
dpkg-deb --ctrl-tarfile "$lib" | tar -xO ./shlibs | grep -q "^liblumodb 0 liblumodb0" ||
  fail "liblumodb0 has no shlibs entry"

# lintian: errors fail; warnings and notes are listed for the record.
report=$(lintian --pedantic "${debs[@]}" 2>&1 | grep -v 'running with root privileges' || true)
[[ -n $report ]] && echo "$report" | sed 's/ \[.*//' | sort | uniq -c | sed 's/^ */lintian: /'
! grep -q '^E: ' <<<"$report" || fail "lintian reports errors"

echo "packages: contents, control fields and lintian pass"
if [[ $(id -u) -ne 0 ]]; then
  echo "packages: not root, so not installed"
  exit 0
fi
names=()
for d in "${debs[@]}"; do names+=("$(dpkg-deb -f "$d" Package)"); done
for name in "${names[@]}"; do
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
cleanup() { apt purge "${names[@]}" || true; }
trap cleanup EXIT

# Install and use: on the PATH, the version, the fonts through fontconfig, the manual page, the
# completion, the library through find_package, pkg-config and the dynamic loader, the module
# through Debian's python3.
apt install "${debs[@]}"
installed=$(dpkg -L "${names[@]}")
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
  "$consumer/consumer" && "$consumer/c_consumer") >/dev/null; then
  fail "find_package(lumodb) against the installed lumodb-dev"
fi
ldd "$consumer/c_consumer" | grep -q "liblumodb.so.0 => .*${libdir#/usr}/liblumodb.so.0" ||
  fail "the C consumer does not load $libdir/liblumodb.so.0"
rm -rf "$consumer"
libs=$(pkg-config --libs lumodb)
[[ ${libs% } == -llumodb ]] || fail "pkg-config --libs lumodb: $libs"
if [[ -n $python ]]; then
  (cd / && /usr/bin/python3 -c 'import lumodb; assert lumodb.encode("E13-0.A", "590123412345")[0] == "5JabCDekLMNOPRl"') ||
    fail "python3 does not import the installed module"
fi

# Remove: nothing of ours stays behind (no files, no fonts in fontconfig, no package state).
trap - EXIT
apt remove "${names[@]}"
# Shared folders (/usr/share/applications) stay; files and our own folders must go.
while IFS= read -r path; do
  [[ -f $path || -L $path || ($path == *lumodb* && -e $path) ]] && fail "$path is left after removal"
done <<<"$installed"
! fc-list : file | grep /usr/share/fonts/truetype/lumodb/ || fail "fontconfig still lists the fonts"
# CPack gives a package with a shared library maintainer scripts that run ldconfig, and dpkg keeps
# the removal script until the package is purged; the others leave no state at all.
apt purge liblumodb0
for name in "${names[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$name" 2>/dev/null || true)
  [[ -z $status || $status == un* ]] || fail "$name is left in state '$status'"
done
echo "packages: installed, used and removed as root; nothing left behind"
