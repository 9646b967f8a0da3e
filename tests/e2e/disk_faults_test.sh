#!/usr/bin/env bash
# Real write failures under both programs, in a real 80x25 terminal: a full disk (a small
# tmpfs filled up) and a read-only one (the tmpfs remounted read-only) during wavcopre's R and
# wavcoset's write. Each program stops with its fatal report naming the file and the reason,
# gives the terminal back and exits non-zero; the old file stays as it was and no temporary
# file is left. Mounting needs root: where it is not permitted the script is skipped.
# Usage: disk_faults_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data

source "$(dirname "$0")/e2e_lib.sh"

mounts=()
unmount_all() {
  wtmux kill-server >/dev/null 2>&1 || true
  local point
  for point in "${mounts[@]}"; do
    umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
  done
  tmux_cleanup
}
trap unmount_all EXIT
# A time-out's signal ends the script through exit, so the file systems are unmounted then too.
trap 'exit 1' TERM INT HUP

# A fresh tmpfs of SIZE at the working directory NAME, holding the shipped files.
mount_directory() {
  local name="$1" size="$2" dir="$TMUX_WORK/$1"
  mkdir -p "$dir"
  mount -t tmpfs -o "size=$size,mode=755" "wavco-$name" "$dir" 2>/dev/null || return 1
  mounts+=("$dir")
  cp "$data"/*.DAT "$data/WAVCOPRE.CFG" "$dir"/
}

probe="$TMUX_WORK/probe"
mkdir -p "$probe"
if ! mount -t tmpfs -o size=64k wavco-probe "$probe" 2>/dev/null; then
  echo "SKIP: mounting a tmpfs is not permitted here (it needs root); no disk faults tested"
  exit 77
fi
mounts+=("$probe")

# Fills the file system of DIR to its last block with a file FILLER.
fill_up() {
  dd if=/dev/zero of="$1/FILLER" bs=4096 >/dev/null 2>&1
  if printf 'x' >"$1/probe" 2>/dev/null && [[ -s "$1/probe" ]]; then
    fail "$1 is not full"
  fi
  rm -f "$1/probe"
}

# The fatal end of a program whose write failed: the report after the terminal was given
# back, a non-zero status, FILE as it was in SAVED and nothing left beside the files in NAMES.
check_failed_write() {
  local session="$1" what="$2" program="$3" dir="$4" file="$5" saved="$6" reason="$7" names="$8"
  local status
  status="$(tmux_exit_status "$session")"
  expect_equal "$what: exit status" "$status" 1
  tmux_capture "$session" | grep -qxF "$program: Cannot write file $file: $reason" ||
    fail "$what: no report naming $file and \"$reason\": $(tmux_capture "$session" | grep -v '^$')"
  check_given_back "$session" "$what"
  cmp -s "$dir/$file" "$saved" || fail "$what: $file changed"
  expect_equal "$what: files left" "$(files_in "$dir")" "$names"
}

retain_to_file_3() {
  run_program "$1" "$2" "$wavcopre"
  drive_retain "$1"
}

install_new_configuration() {
  run_program "$1" "$2" "$wavcoset"
  drive_installer "$1"
}

# --- A full disk ---------------------------------------------------------------------------

mount_directory full 256k || fail "no tmpfs for the full disk"
fill_up "$TMUX_WORK/full"
names="$(files_in "$TMUX_WORK/full")"
retain_to_file_3 full_r "$TMUX_WORK/full"
check_failed_write full_r "R on a full disk" wavcopre "$TMUX_WORK/full" PGMFL3.DAT \
  "$data/PGMFL3.DAT" "No space left on device" "$names"
tmux_kill full_r

install_new_configuration full_i "$TMUX_WORK/full"
tmux_wait_for full_i "EXIT=" 5 || fail "wavcoset on a full disk: no end"
check_failed_write full_i "wavcoset on a full disk" wavcoset "$TMUX_WORK/full" WAVCOPRE.CFG \
  "$data/WAVCOPRE.CFG" "No space left on device" "$names"
tmux_kill full_i

# The same disk with room again: both writes go through, so the failures above were the
# disk's and not the dialogue's.
rm "$TMUX_WORK/full/FILLER"
retain_to_file_3 room_r "$TMUX_WORK/full"
tmux_wait_for room_r "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" 5 || fail "R with room: no menu"
tmux_send room_r q
expect_equal "R with room: exit status" "$(tmux_exit_status room_r)" 0
cmp -s "$TMUX_WORK/full/PGMFL3.DAT" "$data/PGMFL3.DAT" && fail "R with room did not write file 3"
tmux_kill room_r
install_new_configuration room_i "$TMUX_WORK/full"
expect_equal "wavcoset with room: exit status" "$(tmux_exit_status room_i)" 0
expect_equal "wavcoset with room: the file" "$(tr -d '\r' <"$TMUX_WORK/full/WAVCOPRE.CFG" | sed -n 1,4p | tr '\n' '|')" \
  '0,7,0|"K1ABC"|"BOSTON, MA",42.25,71|"TOKYO",35.5,-139.75|'
expect_equal "files after the writes with room" "$(files_in "$TMUX_WORK/full")" "$shipped"
tmux_kill room_i

# --- A read-only disk ----------------------------------------------------------------------

mount_directory readonly 256k || fail "no tmpfs for the read-only disk"
if mount -o remount,ro "$TMUX_WORK/readonly" 2>/dev/null; then
  retain_to_file_3 ro_r "$TMUX_WORK/readonly"
  check_failed_write ro_r "R on a read-only disk" wavcopre "$TMUX_WORK/readonly" PGMFL3.DAT \
    "$data/PGMFL3.DAT" "Read-only file system" "$shipped"
  tmux_kill ro_r
  install_new_configuration ro_i "$TMUX_WORK/readonly"
  check_failed_write ro_i "wavcoset on a read-only disk" wavcoset "$TMUX_WORK/readonly" \
    WAVCOPRE.CFG "$data/WAVCOPRE.CFG" "Read-only file system" "$shipped"
  tmux_kill ro_i
else
  echo "SKIP: the tmpfs cannot be remounted read-only here; no read-only disk tested"
fi

e2e_finish "disk faults end-to-end"
