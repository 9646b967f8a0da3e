#!/usr/bin/env bash
# The Debian package as it stands installed without its Recommends (apt install
# --no-install-recommends), checked in a few seconds rather than a debootstrap's minutes:
#   - its fields: Cairo only recommended, never a dependency;
#   - a root holding the package's files and the libraries its programs and server module load
#     (what its Depends bring), without Cairo: there the text commands work, `wavco plot` fails with the
#     sentence that names the package libcairo2 and writes nothing, and `wavco serve` says the
#     same once at start.
# The root is run in a mount namespace of its own (unshare, chroot), so it needs root; the
# commands are the package's own programs, so the architecture must be this machine's.
#   tools/check_package_without_recommends.sh DEB STAGE    (STAGE: the package's files, dpkg-deb -x)
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: tools/check_package_without_recommends.sh DEB STAGE" >&2; exit 2; }
deb="$1"
stage="$(realpath "$2")"
sentence="pictures need the package libcairo2 (libcairo.so.2: cannot open shared object file"
fail() { echo "without Recommends: $*" >&2; exit 1; }

depends="$(dpkg-deb -f "$deb" Depends)"
recommends="$(dpkg-deb -f "$deb" Recommends)"
[[ ", $depends," != *", libcairo2"[\ ,]* ]] || fail "libcairo2 is in Depends: $depends"
[[ ", $recommends," == *", libcairo2"[\ ,]* ]] || fail "libcairo2 is not in Recommends: $recommends"
echo "Depends without libcairo2, Recommends with it"

if [[ "$(id -u)" -ne 0 ]]; then
  echo "without Recommends: the root's commands are run as root only; not run"
  exit 0
fi
if [[ "$(dpkg-deb -f "$deb" Architecture)" != "$(dpkg --print-architecture)" ]]; then
  echo "without Recommends: the root's commands run on $(dpkg --print-architecture) only; not run"
  exit 0
fi

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
cp -a "$stage"/. "$root"/
mkdir -p "$root/proc" "$root/tmp" "$root/home/op"
# The libraries and the loader, as the host resolves them for the three programs and the
# server module; the picture module's are what the Recommends bring.
for file in "$root"/usr/bin/* "$root"/usr/lib/wavco/*.so; do
  [[ "$file" == */wavco_pictures.so ]] || ldd "$file" | grep -o '/[^ ]*'
done | sort -u | while read -r library; do
  mkdir -p "$root$(dirname "$library")"
  cp -L "$library" "$root$library"
done
[[ -z "$(find "$root" -name 'libcairo.so*')" ]] || fail "the root holds Cairo"
# A program of the root, with the root's /proc (the programs find their module through
# /proc/self/exe) in a mount namespace that ends with it.
in_root() {
  local program="$1"
  shift
  env -i HOME=/home/op PATH=/usr/bin:/bin:/usr/sbin:/sbin \
    unshare --mount --mount-proc="$root/proc" chroot "$root" "/usr/bin/$program" "$@"
}

in_root wavco chart LONDON --data /usr/share/wavco --date 2026-12-22 --time 14:00 >/dev/null ||
  fail "wavco chart fails"
status=0
report="$(in_root wavco plot LONDON --data /usr/share/wavco -o /tmp/plot.png 2>&1)" || status=$?
[[ $status -eq 1 && "$report" == "wavco: $sentence"* ]] || fail "wavco plot: status $status, [$report]"
[[ ! -e "$root/tmp/plot.png" ]] || fail "wavco plot wrote a file"
echo "wavco plot: $report"
# The server without a listener, ended by timeout's SIGTERM after its start.
report="$(timeout 2 env -i HOME=/home/op PATH=/usr/bin:/bin:/usr/sbin:/sbin unshare --mount \
  --mount-proc="$root/proc" chroot "$root" /usr/bin/wavco serve --listen none \
  --data /usr/share/wavco 2>&1 >/dev/null)" || true
[[ "$(grep -c "^wavco serve: $sentence" <<<"$report")" -eq 1 ]] || fail "wavco serve said: [$report]"
echo "wavco serve: says it once at start"
