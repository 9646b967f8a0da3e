#!/usr/bin/env bash
# ./run in a copy of the checkout (the script, its package list and data/), pointed at the
# tests' build so that it builds nothing: it says that it brings the build up to date, and
# nothing once it is; it passes arguments on; `./run wavcoset` sets up the station in the same
# work/ that `./run` then starts wavcopre in; `./run wavco` runs in the caller's directory on
# the files of work/ unless given --data.
# Usage: run_script_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data PATH-TO-build

source "$(dirname "$0")/e2e_lib.sh"
export WAVCO_RUN_BUILD
WAVCO_RUN_BUILD="$(realpath "$4")"
checkout="$TMUX_WORK/checkout"
station_dir="$checkout/work"  # where ./run seeds and runs the programs
mkdir -p "$checkout/tools"
cp "$data/../run" "$checkout/"
cp "$data/../tools/packages.sh" "$checkout/tools/"
cp -r "$data" "$checkout/data"

out="$("$checkout/run" wavcoset --version 2>"$TMUX_WORK/stderr" </dev/null)"
expect_equal "./run wavcoset --version: status" "$?" 0
expect_equal "./run wavcoset --version" "$out" "$("$wavcoset" --version)"
expect_equal "./run: the build announced" "$(cat "$TMUX_WORK/stderr")" \
  "bringing wavcoset up to date"
expect_data_unchanged "$station_dir" "the run directory seeded from data/"
out="$("$checkout/run" wavcoset --version 2>"$TMUX_WORK/stderr" </dev/null)"
expect_equal "./run wavcoset --version again" "$out" "$("$wavcoset" --version)"
expect_equal "./run up to date: nothing on standard error" "$(cat "$TMUX_WORK/stderr")" ""
touch "$checkout/data/coastlines.txt"
"$checkout/run" wavcoset --version >/dev/null 2>"$TMUX_WORK/stderr" </dev/null
expect_equal "./run after a change: the build checked" "$(cat "$TMUX_WORK/stderr")" \
  "bringing wavcoset up to date"

# wavco in the caller's directory: -o writes there; the files are work/'s unless --data
# names others, relative to the caller too.
caller="$TMUX_WORK/caller"
mkdir -p "$caller/elsewhere"
(cd "$caller" && "$checkout/run" wavco plot LONDON -o here.svg 2>/dev/null </dev/null)
expect_equal "./run wavco plot -o: status" "$?" 0
[ -s "$caller/here.svg" ] || fail "./run wavco plot -o here.svg: not written in the caller's directory"
[ -e "$station_dir/here.svg" ] && fail "./run wavco plot -o here.svg: written in work/"
out="$(cd "$caller" && "$checkout/run" wavco places TOKYO -- 2>&1 </dev/null)"
expect_equal "./run wavco places TOKYO --: status" "$?" 0
[[ "$out" == *"TOKYO"* ]] || fail "./run wavco places TOKYO --: $out"
out="$(cd "$caller" && "$checkout/run" wavco chart --data elsewhere 2>&1 </dev/null)"
expect_equal "./run wavco --data: status" "$?" 1
[[ "$out" == *" elsewhere/WAVCOPRE.CFG:"* ]] ||
  fail "./run wavco --data elsewhere: not the caller's folder: $out"
out="$(cd "$caller" && "$checkout/run" wavco --version 2>&1 </dev/null)"
expect_equal "./run wavco --version" "$out" "$("$WAVCO_RUN_BUILD/bin/wavco" --version)"

run_program setup "$checkout" wavcoset "$checkout/run"
drive_installer setup
expect_equal "./run wavcoset: exit status" "$(tmux_exit_status setup)" 0
printf '0,7,0\r\n"K1ABC"\r\n"BOSTON, MA",42.25,71\r\n"TOKYO",35.5,-139.75\r\n0,0,0,0,0,0\r\n' \
  >"$TMUX_WORK/expected.CFG"
cmp -s "$TMUX_WORK/expected.CFG" "$station_dir/WAVCOPRE.CFG" ||
  fail "./run wavcoset: the run directory's WAVCOPRE.CFG not written:" \
       "$(cat -v "$station_dir/WAVCOPRE.CFG")"

run_program station "$checkout" wavcopre "$checkout/run"
wait_for_menu station "./run after ./run wavcoset"
tmux_wait_for station "for K1ABC" 5 || fail "./run: the menu does not show the new call sign"
tmux_send station q
expect_equal "./run: exit status" "$(tmux_exit_status station)" 0

e2e_finish "./run end-to-end"
