#!/usr/bin/env bash
# wavcopre in a real 80x25 terminal under tmux: the main menu from the shipped data, a redraw on
# an unlisted key, the quit command and a usable terminal afterwards; and the fatal report of a
# missing configuration file.
# Usage: wavcopre_e2e.sh PATH-TO-wavcopre PATH-TO-data

set -u

wavcopre="$(realpath "$1")"
data="$(realpath "$2")"
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
source "$(dirname "$0")/../e2e/tmux_lib.sh"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The program, then the terminal's echo and line-editing flags as the shell finds them.
program_command() {
  printf '%s' "'$wavcopre'; status=\$?; "
  printf '%s' "printf 'TTY:'; stty -a | tr -s ' ;' '\\n\\n' | grep -xE -- '-?(echo|icanon)' | sort | tr '\\n' ' '; "
  printf '%s' "echo; exit \$status"
}

# --- The menu, a redraw and the quit command ----------------------------------------------

menu_dir="$TMUX_WORK/menu"
mkdir -p "$menu_dir"
cp "$data"/*.DAT "$data"/WAVCOPRE.CFG "$menu_dir"/

# The day and the two-digit year in the plain number form, the month abbreviated.
today="$((10#$(date +%d)))  $(date +%b | tr a-z A-Z)  $((10#$(date +%y)))"
tmux_start menu "$menu_dir" "$(program_command)"
tmux_wait_for menu "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || fail "no main menu"
[[ "$(tmux_row menu 13)" == *"for N0CALL"* ]] || fail "call sign row: $(tmux_row menu 13)"
[[ "$(tmux_row menu 16)" == *"NOW: LONDON, ENGLAND"* ]] || fail "receiver row: $(tmux_row menu 16)"
[[ "$(tmux_row menu 10)" == *"DATE:   ${today}  "* ]] || fail "date row: $(tmux_row menu 10), expected $today"
[[ "$(tmux_row menu 1)" == "    $(printf '*%.0s' {1..71})" ]] || fail "frame: $(tmux_row menu 1)"
[[ "$(tmux_cursor menu)" == "47,24" ]] || fail "cursor at $(tmux_cursor menu)"
before="$(tmux_capture menu)"

tmux_send menu x
sleep 0.3
[[ "$(tmux_capture menu)" == "$before" ]] || fail "the menu changed after an unlisted key"
tmux_send menu h
tmux_wait_for menu "PRINTER: ON" || fail "H did not toggle the printer"
tmux_send menu Q
status="$(tmux_exit_status menu)"
[[ "$status" == "0" ]] || fail "exit status $status after Q"
tmux_wait_for menu "TTY:echo icanon" || fail "terminal not restored after Q"
tmux_kill menu

# --- A missing configuration file ----------------------------------------------------------

missing_dir="$TMUX_WORK/missing"
mkdir -p "$missing_dir"
cp "$data"/*.DAT "$missing_dir"/
tmux_start missing "$missing_dir" "$(program_command)"
status="$(tmux_exit_status missing)"
[[ "$status" != "0" && -n "$status" ]] || fail "exit status $status for a missing configuration"
tmux_capture missing | grep -q "WAVCOPRE.CFG" || fail "the report does not name the file"
tmux_capture missing | grep -q "SELECTION:" && fail "the menu was shown"
tmux_wait_for missing "TTY:echo icanon" || fail "terminal not restored after the fatal error"
tmux_kill missing

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "wavcopre end-to-end: all checks passed"
