#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian packages (scripts/package.sh) and checks them: contents and control fields,
# lintian, and, when run as root, an install and a use, then removal and purging in every order on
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

"$root/scripts/install-deps.sh"  # lintian, man-db, bash-completion and cmake for the checks
"$root/scripts/package.sh" "$dir" >/dev/null
package() { ls "$dir/packages/$1"_*.deb; }
deb=$(package lumodb) dialog=$(package lumodb-dialog) fonts=$(package fonts-lumodb)
lib=$(package liblumodb0) dev=$(package lumodb-dev) python=$(package python3-lumodb)
labels=$(package lumodb-labels)
debs=("$deb" "$dialog" "$fonts" "$lib" "$dev" "$python" "$labels")
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
libdir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)

field() { dpkg-deb -f "$1" "$2"; }

# Contents: the paths each package must hold, and every font the build made.
paths() { dpkg-deb -c "$1" | awk '{print substr($6, 2)}'; }
has() {
  local list=$1 path
  shift
  for path; do grep -qx -- "$path" <<<"$list" || fail "no $path in the package"; done
}
has "$(paths "$deb")" /usr/bin/lumodb /usr/share/man/man1/lumodb.1.gz \
  /usr/share/bash-completion/completions/lumodb
dialog_files=$(paths "$dialog")
has "$dialog_files" /usr/bin/lumodb-dialog /usr/share/applications/lumodb.desktop \
  /usr/share/icons/hicolor/scalable/apps/lumodb.svg /usr/share/man/man1/lumodb-dialog.1.gz
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' <<<"$dialog_files" || fail "no metainfo"
fonts_built=$(dpkg-deb -c "$fonts" | awk '{print substr($6, 2)}' | grep '\.ttf$')
[[ $(wc -l <<<"$fonts_built") -ge 10 ]] || fail "fonts-lumodb holds too few fonts: $fonts_built"
has "$(paths "$lib")" "$libdir/liblumodb.so.0"
has "$(paths "$dev")" /usr/include/lumodb/barcode.h /usr/include/lumodb/lumodb.h "$libdir/liblumodb.a" \
  "$libdir/liblumodb.so" "$libdir/cmake/lumodb/lumodbConfig.cmake" "$libdir/pkgconfig/lumodb.pc"
module_dir=/usr/lib/python3/dist-packages/lumodb
has "$(paths "$python")" "$module_dir/__init__$(/usr/bin/python3 -c 'import sysconfig; print(
  sysconfig.get_config_var("EXT_SUFFIX"))')" "$module_dir/__init__.pyi" "$module_dir/py.typed"
has "$(paths "$labels")" /usr/bin/lumodb-labels /usr/share/lumodb/lumodb-labels-a4.ott \
  /usr/share/lumodb/glyph-model.json
# The Calc add-in carries a build of the Python module: it goes with that module's package, of
# its architecture, never into the architecture-independent labels package.
has "$(paths "$python")" /usr/lib/lumodb/lumodb.oxt
[[ $(field "$labels" Architecture) == all ]] || fail "lumodb-labels is not Architecture: all"
labels_tree=$(mktemp -d)
dpkg-deb -x "$labels" "$labels_tree"
compiled=$(find "$labels_tree" -type f \( -name '*.oxt' -o -name '*.so*' \) -print)
[[ -z $compiled ]] || fail "lumodb-labels holds compiled code: $compiled"
rm -rf "$labels_tree"
for d in "${debs[@]}"; do
  name=$(dpkg-deb -f "$d" Package)
  has "$(paths "$d")" "/usr/share/doc/$name/copyright" "/usr/share/doc/$name/changelog.gz"
done
pc=$(dpkg-deb --fsys-tarfile "$dev" | tar -xO --wildcards '*/lumodb.pc')
grep -qx 'prefix=/usr' <<<"$pc" || fail "lumodb.pc does not name the prefix /usr"

# Control fields.
for d in "${debs[@]}"; do
  [[ $(field "$d" Version) == "$version" ]] || fail "$d: version $(field "$d" Version), program $version"
  [[ $(field "$d" Priority) == optional ]] || fail "$d: priority"
  field "$d" Maintainer | grep -q '<.*@.*>' || fail "$d: no maintainer address"
  dpkg-deb -I "$d" >/dev/null
done
[[ $(field "$deb" Section) == utils && $(field "$lib" Section) == libs &&
  $(field "$dev" Section) == libdevel && $(field "$fonts" Section) == fonts ]] || fail "sections"
# The command line needs no Qt; the dialog brings it.
[[ $(field "$deb" Depends) != *libqt6* ]] || fail "lumodb depends on Qt: $(field "$deb" Depends)"
[[ $(field "$dialog" Depends) == *libqt6widgets6* ]] || fail "lumodb-dialog: Depends lacks Qt"
[[ $(field "$dev" Depends) == *"liblumodb0 (= $version)"* ]] || fail "lumodb-dev: Depends"
# Labels need Writer and Base, from either suite: the -nogui one a machine has must satisfy them.
for part in writer base; do
  [[ $(field "$labels" Recommends) == *"libreoffice-$part | libreoffice-$part-nogui"* ]] ||
    fail "lumodb-labels: Recommends lacks libreoffice-$part | libreoffice-$part-nogui"
done
[[ $(field "$labels" Recommends) == *python3-lumodb* ]] || fail "lumodb-labels: Recommends"
dpkg-deb --ctrl-tarfile "$lib" | tar -xO ./symbols | grep -q "^liblumodb.so.0 liblumodb0" ||
  fail "liblumodb0 has no symbols file"

# lintian: errors and warnings fail (debian/*.lintian-overrides explain the tags passed over);
# notes and pedantic remarks are listed for the record.
report=$(lintian --pedantic "${debs[@]}" 2>&1 | grep -v 'running with root privileges' || true)
[[ -n $report ]] && echo "$report" | sed 's/ \[.*//' | sort | uniq -c | sed 's/^ */lintian: /'
! grep -q '^[EW]: ' <<<"$report" || fail "lintian reports errors or warnings"

echo "packages: contents, control fields and lintian pass"

# Installing every package with what it recommends, as apt-get does by default, must remove
# nothing this machine has (such as its -nogui office suite). Simulated (apt-get -s): a real
# install with the recommendations could pull in a second office suite.
plan=$(apt-get -s -o Debug::NoLocking=1 install "${debs[@]}" 2>&1) || fail "apt-get -s install: $plan"
removed=$(grep '^Remv ' <<<"$plan" || true)
[[ -z $removed ]] || fail "installing the packages would remove: $removed"
echo "packages: installing them with their recommendations removes nothing ($(grep -c '^Inst ' <<<"$plan") packages to install)"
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
  out=$(DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq \
    --no-install-recommends "$@" 2>&1) || fail "apt-get $*: $out"
}
installed_names() {
  local name
  for name in "${names[@]}"; do
    dpkg-query -W -f='${db:Status-Abbrev}' "$name" 2>/dev/null | grep -q '^ii' && echo "$name"
  done
  return 0
}
cleanup() { apt purge "${names[@]}" || true; }
trap cleanup EXIT

# Install and use: on the PATH, the version, the fonts through fontconfig, the manual pages, the
# completion, the dialog started by lumodb, the library through find_package, pkg-config and the
# dynamic loader, the module and its stubs through Debian's python3, the label command.
apt install "${debs[@]}"
declare -A files
for name in "${names[@]}"; do files[$name]=$(dpkg -L "$name"); done
[[ $(command -v lumodb) == /usr/bin/lumodb ]] || fail "lumodb is not on the PATH"
[[ $(lumodb --version) == "lumodb $version" ]] || fail "lumodb --version: $(lumodb --version)"
fontconfig=$(fc-list : family file)
for family in $(sed -n 's|.*/\(Lumo[^-]*\)-Regular\.ttf|\1|p' <<<"$fonts_built"); do
  grep -q "/usr/share/fonts/truetype/lumodb/$family-Regular.ttf: Lumo" <<<"$fontconfig" ||
    fail "fontconfig does not find $family"
done
grep -q ': Lumo EAN$' <<<"$fontconfig" || fail "fontconfig has no family Lumo EAN"
[[ $(man -w lumodb) == /usr/share/man/man1/lumodb.1.gz ]] || fail "man does not find lumodb(1)"
[[ $(man -w lumodb-dialog) == /usr/share/man/man1/lumodb-dialog.1.gz ]] ||
  fail "man does not find lumodb-dialog(1)"
# The loader answers 124 when it has loaded a completion.
loaded=$(bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader lumodb
  complete -p lumodb' 2>&1)
grep -q _lumodb <<<"$loaded" || fail "bash does not load the completion: $loaded"
# Without a display the dialog, started by lumodb, says so.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM lumodb 2>&1 </dev/null) && fail "lumodb: 0"
grep -q "no display to show the dialog on" <<<"$out" || fail "lumodb without arguments: $out"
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
(cd / && /usr/bin/python3 -c 'import inspect, lumodb
assert lumodb.encode("E13-0.A", "590123412345")[0] == "5JabCDekLMNOPRl"
assert list(inspect.signature(lumodb.encode).parameters) == ["topic", "message"]') ||
  fail "python3 does not import the installed module"
lumodb-labels --help >/dev/null || fail "lumodb-labels --help"

# Nothing of a removed package stays behind: no files (shared folders such as
# /usr/share/applications stay), no fonts in fontconfig, no package state ("rc").
gone() {
  local name path status
  for name; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$name" 2>/dev/null || true)
    [[ -z $status || $status == un* ]] || fail "$name is left in state '$status' ($step)"
    while IFS= read -r path; do
      [[ -f $path || -L $path || ($path == *lumodb* && -e $path) ]] &&
        fail "$path is left after removing $name ($step)"
    done <<<"${files[$name]}"
  done
  if [[ " $* " == *" fonts-lumodb "* ]] && fc-list : file | grep -q /usr/share/fonts/truetype/lumodb/; then
    fail "fontconfig still lists the fonts ($step)"
  fi
  return 0
}
step="remove all in one command"
apt remove "${names[@]}"
gone "${names[@]}"
trap cleanup EXIT
# Every package removed or purged alone (apt takes what depends on it along), then the rest
# purged; removing and purging alternate from package to package, as each costs an install.
action=purge
for name in "${names[@]}"; do
  [[ $action == purge ]] && action=remove || action=purge
  apt install "${debs[@]}"
  step="$action $name, then purge the rest"
  apt "$action" "$name"
  gone "$name"
  if [[ $name == lumodb-dialog ]]; then
    out=$(lumodb 2>&1 </dev/null) && fail "lumodb without its dialog: 0"
    grep -q "apt-get install lumodb-dialog" <<<"$out" || fail "lumodb without its dialog: $out"
  fi
  mapfile -t rest < <(installed_names)
  [[ ${#rest[@]} -eq 0 ]] || apt purge "${rest[@]}"
  gone "${names[@]}"
done
step="purge lumodb liblumodb0 together, then remove the rest"
apt install "${debs[@]}"
apt purge lumodb liblumodb0
mapfile -t rest < <(installed_names)
[[ ${#rest[@]} -eq 0 ]] || apt remove "${rest[@]}"
gone "${names[@]}"
trap - EXIT
echo "packages: installed, used, and removed and purged in every order; nothing left behind"
