#!/usr/bin/env bash
# Builds the Debian package of wavcopre, wavcoset and wavco for amd64 or arm64 (cross-built
# with cmake/aarch64.cmake) in build-package-ARCH/, and checks it: its user service
# (systemd-analyze verify), the kiosk's autostart entry (desktop-file-validate), the package
# without its Recommends (tools/check_package_without_recommends.sh) and lintian.
#   tools/package.sh [amd64|arm64]      (default: amd64)
# The package's Depends are the libraries the three programs and the server module link, as
# dpkg-shlibdeps finds them (the server is a headline of the package, so its libraries come
# with it although wavco loads them only for wavco serve); its Recommends are the picture
# module's (Cairo) and the font it draws with, and the printing library wavcopre loads to
# print: every other command works without them.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

arch="${1:-amd64}"
case "$arch" in
  amd64) toolchain=() ;;
  arm64) toolchain=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64.cmake") ;;
  *)
    echo "usage: tools/package.sh [amd64|arm64]" >&2
    exit 2
    ;;
esac
wavco_ensure_packages "${wavco_build_packages[@]}" "${wavco_package_packages[@]}"
[[ "$arch" == arm64 ]] && wavco_ensure_arm64_packages

build="build-package-$arch"
jobs="${WAVCO_JOBS:-$(nproc)}"
# Debian's hardening and optimisation flags for the target, as a Debian build would use them.
export DEB_HOST_ARCH="$arch"
flags() { dpkg-buildflags --get "$1" 2>/dev/null; }
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags="$(flags LDFLAGS)"

echo "== configure ($arch)"
# The picture and server modules are private to wavco: /usr/lib/wavco on every architecture.
cmake -S . -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=lib \
  -DWAVCO_TESTS=OFF -DWAVCO_BENCH=OFF -DWAVCO_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
echo "== build"
cmake --build "$build" -j"$jobs" >/dev/null

# dpkg-shlibdeps over the built files: "shlibs:Depends=..." without the field's name.
shlibdeps() {
  local scratch
  scratch="$(mktemp -d)"
  mkdir "$scratch/debian"
  touch "$scratch/debian/control"
  local files=()
  for file in "$@"; do files+=("$(realpath "$file")"); done
  (cd "$scratch" && dpkg-shlibdeps -O "${files[@]}" 2>/dev/null) | sed -n 's/^shlibs:Depends=//p'
  rm -rf "$scratch"
}
# The entries of a list of dependencies whose package is not in another list.
without() {
  local list="$1" others="$2" entry name kept=()
  IFS=',' read -ra entries <<<"$list"
  for entry in "${entries[@]}"; do
    entry="$(sed 's/^ *//; s/ *$//' <<<"$entry")"
    name="${entry%% *}"
    [[ ", $others," == *", $name "* || ", $others," == *", $name,"* ]] || kept+=("$entry")
  done
  local IFS=','
  sed 's/,/, /g' <<<"${kept[*]}"
}

module="$(find "$build" -name 'wavco_pictures.so' -path '*/wavco/*' | head -n 1)"
serve_module="$(find "$build" -name 'wavco_serve.so' -path '*/wavco/*' | head -n 1)"
[[ -n "$module" && -n "$serve_module" ]] || { echo "the modules were not built" >&2; exit 1; }
depends="$(shlibdeps "$build/bin/wavcopre" "$build/bin/wavcoset" "$build/bin/wavco" "$serve_module")"
module_depends="$(shlibdeps "$module")"
recommends="$(without "$module_depends" "$depends")"
# Loaded at run time, not linked: the font of the pictures and the printing library.
recommends="${recommends:+$recommends, }fonts-dejavu-core, libcups2"
echo "Depends: $depends"
echo "Recommends: $recommends"
[[ -n "$depends" ]] || { echo "dpkg-shlibdeps found no dependencies" >&2; exit 1; }

echo "== package"
cmake "$build" -DWAVCO_DEB_DEPENDS="$depends" -DWAVCO_DEB_RECOMMENDS="$recommends" >/dev/null
rm -f "$build"/wavco_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/wavco_*_"$arch".deb)"
echo "$deb"

echo "== the user service, in the package's own tree"
stage="$build/stage"
rm -rf "$stage"
dpkg-deb -x "$deb" "$stage"
stage="$(realpath "$stage")"
# systemd-analyze checks that the program exists and its manual page is found: both are
# taken from the package's tree, the unit otherwise as it stands. It reports a line it cannot
# use and still exits 0, so any output is a failure too.
unit="$stage/usr/lib/systemd/user/wavco-serve.service"
checked="$(mktemp -d)"
sed "s|^ExecStart=/usr/bin/|ExecStart=$stage/usr/bin/|" "$unit" >"$checked/wavco-serve.service"
report="$(XDG_RUNTIME_DIR="$checked" MANPATH="$stage/usr/share/man" \
  systemd-analyze verify --user "$checked/wavco-serve.service" 2>&1)" || status=$?
rm -rf "$checked"
if [[ -n "$report" || "${status:-0}" -ne 0 ]]; then
  echo "systemd-analyze verify: $report" >&2
  exit 1
fi
echo "wavco-serve.service: systemd-analyze verify passes"

echo "== the kiosk's desktop entry"
entry="$stage/usr/share/applications/wavco-kiosk.desktop"
report="$(desktop-file-validate "$entry" 2>&1)" || status=$?
if [[ -n "$report" || "${status:-0}" -ne 0 ]]; then
  echo "desktop-file-validate: $report" >&2
  exit 1
fi
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
[[ -x "$stage$exec_line" ]] || { echo "wavco-kiosk.desktop runs $exec_line, not in the package" >&2; exit 1; }
echo "wavco-kiosk.desktop: desktop-file-validate passes, it runs $exec_line"

echo "== installed without its Recommends"
tools/check_package_without_recommends.sh "$deb" "$stage"

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "package: $deb passes lintian without errors"
