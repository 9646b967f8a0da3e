#!/usr/bin/env bash
# wavcopre's main menu in a real 80x25 terminal: the rows from the shipped configuration and
# today's date, the cursor after the prompt, a redraw on an unlisted key, H, the quit command
# with the terminal given back; and the fatal report of a missing configuration file, before
# anything of the menu is shown.
# Usage: menu_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data

source "$(dirname "$0")/e2e_lib.sh"

# --- The menu, a redraw and the quit command ----------------------------------------------

dir="$(e2e_directory menu)"
# The day and the two-digit year in the plain number form, the month abbreviated.
today="$((10#$(date +%d)))  $(LC_ALL=C date +%b | tr a-z A-Z)  $((10#$(date +%y)))"
run_program menu "$dir" "$wavcopre"
tmux_wait_for menu "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || fail "no main menu"
expect_equal "rule" "$(tmux_row menu 1)" "    $(printf '*%.0s' {1..71})"
[[ "$(tmux_row menu 10)" == *"DATE:   ${today}  "* ]] || fail "date row: $(tmux_row menu 10), expected $today"
[[ "$(tmux_row menu 13)" == *"for N0CALL"* ]] || fail "call sign row: $(tmux_row menu 13)"
[[ "$(tmux_row menu 16)" == *"NOW: LONDON, ENGLAND"* ]] || fail "receiver row: $(tmux_row menu 16)"
expect_equal "cursor" "$(tmux_cursor menu)" "47,24"
before="$(tmux_capture menu)"

tmux_send menu x
sleep 0.3
[[ "$(tmux_capture menu)" == "$before" ]] || fail "the menu changed after an unlisted key"
tmux_send menu h
tmux_wait_for menu "PRINTER: ON" || fail "H did not toggle the printer"
tmux_send menu Q
expect_equal "exit status after Q" "$(tmux_exit_status menu)" "0"
check_given_back menu "after Q"
tmux_kill menu

# --- A missing configuration file ----------------------------------------------------------

dir="$(e2e_directory missing)"
rm "$dir/WAVCOPRE.CFG"
run_program missing "$dir" "$wavcopre"
status="$(tmux_exit_status missing)"
[[ "$status" != "0" && -n "$status" ]] || fail "exit status $status for a missing configuration"
tmux_capture missing | grep -qF "wavcopre: Cannot open file WAVCOPRE.CFG: No such file or directory" ||
  fail "the report does not name the file: $(tmux_capture missing)"
tmux_capture missing | grep -q "SELECTION:" && fail "the menu was shown"
check_given_back missing "after the fatal report"
tmux_kill missing

e2e_finish "wavcopre menu"
