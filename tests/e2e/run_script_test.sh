#!/usr/bin/env bash
# ./run in a copy of the checkout (the script, its package list and data/), pointed at the
# tests' build so that it builds nothing: it says that it builds, passes arguments on, and
# `./run wavcoset` sets up the station in the same work/ that `./run` then starts wavcopre in.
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
  "building wavcoset, about a minute the first time"
expect_data_unchanged "$station_dir" "the run directory seeded from data/"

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
