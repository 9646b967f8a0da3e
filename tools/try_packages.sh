#!/usr/bin/env bash
# The packages as a new user meets them, on a clean Debian bookworm in a chroot (made with
# debootstrap from the mirror apt uses here): the amd64 package installed without its
# Recommends (the text commands work, a picture fails naming the package libcairo2),
# `wavco init`, `wavcoset` typed through tmux, `wavco chart`, then with the Recommends a
# picture; then the arm64 package in its place, its programs run under qemu-aarch64-static.
# Needs root, the network and the packages of tools/package.sh (run it for amd64 and arm64
# first).
#   tools/try_packages.sh DIR      (DIR: a new folder for the chroot, removed at the end)
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -eq 1 && "$(id -u)" -eq 0 ]] || { echo "usage (as root): tools/try_packages.sh DIR" >&2; exit 2; }
root="$(realpath -m "$1")"
[[ ! -e "$root" ]] || { echo "$root exists; give a new folder" >&2; exit 2; }
amd64="$(ls build-package-amd64/wavco_*_amd64.deb)"
arm64="$(ls build-package-arm64/wavco_*_arm64.deb)"
source tools/packages.sh
wavco_ensure_packages debootstrap tmux qemu-user-static

mirror="$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
  sed -n 's/^URIs: *//p; s/^deb \(http[^ ]*\) .*/\1/p' | grep -v security | head -n 1 || true)"
cleanup() {
  tmux kill-session -t wavco-try 2>/dev/null || true
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
echo "== debootstrap bookworm from ${mirror:=http://deb.debian.org/debian}"
debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
mount -t proc proc "$root/proc"
cp "$amd64" "$arm64" "$root/tmp/"
cp "$(command -v qemu-aarch64-static)" "$root/usr/local/bin/"
as_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/local/bin \
  DEBIAN_FRONTEND=noninteractive bash -c "$1"; }
as_user() { chroot --userspec=op:op "$root" env -i HOME=/home/op TERM=screen \
  PATH=/usr/bin:/bin:/usr/local/bin bash -c "$1"; }
as_root "useradd -m op && apt-get update -qq"

echo "== apt install ./${amd64##*/}, without its Recommends"
as_root "cd /tmp && apt-get install -y -qq --no-install-recommends ./${amd64##*/} >/dev/null 2>&1"
report="$(as_user "cd /tmp && wavco chart LONDON" 2>&1 || true)"
grep -qF "run 'wavco init'" <<<"$report" || { echo "no data folder: [$report]" >&2; exit 1; }
as_user "wavco init"
# wavcoset reads the terminal: its questions answered through tmux.
tmux new-session -d -s wavco-try -x 80 -y 25 "chroot --userspec=op:op $root env -i \
  HOME=/home/op TERM=screen PATH=/usr/bin:/bin bash -c 'cd ~/.local/share/wavco && wavcoset'"
sleep 1
tmux send-keys -t wavco-try Enter
sleep 0.5
tmux send-keys -t wavco-try c
for answer in W5XYZ "DENVER, CO" 39.7N 105W "TOKYO, JAPAN" 35.7N 139.7E; do
  sleep 0.5
  tmux send-keys -t wavco-try -l "$answer"
  tmux send-keys -t wavco-try Enter
done
sleep 1
grep -q '"W5XYZ"' "$root/home/op/.local/share/wavco/WAVCOPRE.CFG" \
  || { echo "wavcoset did not write the station" >&2; exit 1; }
as_user "cd /tmp && wavco chart LONDON --date 2026-12-22 --time 14:00 | head -n 4"
report="$(as_user "cd /tmp && ! wavco plot LONDON -o plot.png 2>&1")" \
  || { echo "wavco plot drew without Cairo: [$report]" >&2; exit 1; }
grep -qF "wavco: pictures need the package libcairo2" <<<"$report" \
  || { echo "wavco plot without Cairo: [$report]" >&2; exit 1; }
echo "$report"

echo "== the Recommends"
as_root "apt-get install -y -qq libcairo2 fonts-dejavu-core libcups2 >/dev/null 2>&1"
as_user "cd /tmp && wavco plot LONDON -o plot.png && wavco map -o map.png && ls -s plot.png map.png"

echo "== apt install ./${arm64##*/} in its place, run under qemu-aarch64-static"
as_root "dpkg --add-architecture arm64 && apt-get update -qq &&
  cd /tmp && apt-get install -y -qq ./${arm64##*/} >/dev/null 2>&1 && dpkg -l wavco | tail -n 1"
as_user "cd /tmp && qemu-aarch64-static /usr/bin/wavco chart LONDON --date 2026-12-22 \
  --time 14:00 | head -n 4 && qemu-aarch64-static /usr/bin/wavco plot TOKYO -o arm64.png &&
  qemu-aarch64-static /usr/bin/wavcopre --version && ls -s arm64.png"
echo "packages: both install and run on a clean bookworm"
