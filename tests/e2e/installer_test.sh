#!/usr/bin/env bash
# wavcoset in a real 80x25 terminal: a new user answers every question in an empty directory
# and wavcopre then shows the new call sign and location on its menu; Q at the opening screen,
# and a kill in the middle of the questions, leave an old file as it was; a damaged file is
# reported after the terminal is given back.
# Usage: installer_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data

source "$(dirname "$0")/e2e_lib.sh"

# Waits until COUNT rows of the pane contain TEXT.
wait_for_count() {
  local name="$1" text="$2" count="$3" tries=200
  while ((tries-- > 0)); do
    if (($(tmux_capture "$name" | grep -cF -- "$text") == count)); then
      return 0
    fi
    sleep 0.05
  done
  echo "timed out waiting for $count rows with \"$text\"; the pane shows:" >&2
  tmux_capture "$name" >&2
  return 1
}

# A fresh directory holding only the shipped configuration.
configured_directory() {
  local dir="$TMUX_WORK/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$data/WAVCOPRE.CFG" "$dir"/
  echo "$dir"
}

# --- A new user: every question in an empty directory, then wavcopre -----------------------

new_dir="$TMUX_WORK/new"
mkdir -p "$new_dir"
run_program new "$new_dir" "$wavcoset"
tmux_wait_for new "INSTALLATION PROGRAM FOR WAVCOPRE" || fail "no opening screen"
expect_equal "frame" "$(tmux_row new 1)" "    $(printf '*%.0s' {1..71})"
expect_equal "selection row" "$(tmux_row new 20)" "SELECTION:"
expect_equal "cursor on the opening screen" "$(tmux_cursor new)" "12,20"
tmux_send new Enter
tmux_wait_for new "What Type Of Monitor   <C>olor   <M>onochrome" || fail "no monitor question"
tmux_send new x
sleep 0.2
tmux_capture new | grep -q "Enter Your CallSign" && fail "x answered the monitor question"
tmux_send new c
answer new "Enter Your CallSign <MYCALL>: ?" "W5XYZ"
answer new "Enter Your Location <HOMETOWN, ST>:" "SAN ANTONIO, TX"
answer new "Enter Your Latitude <29N>: ?" "95N"
wait_for_count new "Enter Your Latitude <29N>: ?" 2 || fail "95N was not asked again"
tmux_send_text new "29.5N"
tmux_send new Enter
answer new "Enter Your Longitude <98W>: ?" "98.5W"
answer new "Enter Default MUF/LUF Location <HOMETOWN, ST>:" "SYDNEY, AUSTRALIA"
answer new "Enter Default MUF/LUF latitude <29N> ?" "33.75S"
answer new "Enter Default MUF/LUF longitude <98W> ?" "151.25E"
expect_equal "exit status after the last answer" "$(tmux_exit_status new)" "0"
check_given_back new "after the last answer"
tmux_kill new

expected="$(printf '1,14,1\r\n"W5XYZ"\r\n"SAN ANTONIO, TX",29.5,98.5\r\n"SYDNEY, AUSTRALIA",-33.75,-151.25\r\n0,0,0,0,0,0\r\n' | od -c)"
[[ "$(od -c <"$new_dir/WAVCOPRE.CFG")" == "$expected" ]] ||
  fail "written file:$(od -c <"$new_dir/WAVCOPRE.CFG")"
expect_equal "files beside the configuration" "$(files_in "$new_dir")" "WAVCOPRE.CFG "

cp "$data"/*.DAT "$new_dir"/
run_program menu "$new_dir" "$wavcopre"
tmux_wait_for menu "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || fail "no wavcopre menu"
[[ "$(tmux_row menu 13)" == *"for W5XYZ"* ]] || fail "call sign row: $(tmux_row menu 13)"
[[ "$(tmux_row menu 16)" == *"NOW: SYDNEY, AUSTRALIA"* ]] || fail "receiver row: $(tmux_row menu 16)"
tmux_send menu Q
expect_equal "wavcopre exit status after Q" "$(tmux_exit_status menu)" "0"
tmux_kill menu

# --- Q at the opening screen leaves the old file as it was ---------------------------------

quit_dir="$(configured_directory quit)"
run_program quit "$quit_dir" "$wavcoset"
tmux_wait_for quit "PRESS <Q> TO QUIT" || fail "no opening screen over an old file"
tmux_send quit q
expect_equal "exit status after q" "$(tmux_exit_status quit)" "0"
check_given_back quit "after q"
cmp -s "$data/WAVCOPRE.CFG" "$quit_dir/WAVCOPRE.CFG" || fail "q changed the file"
tmux_kill quit

# --- A kill in the middle of the questions leaves the old file as it was -------------------

kill_dir="$(configured_directory kill)"
run_program kill "$kill_dir" "$wavcoset"
tmux_wait_for kill "PRESS <Q> TO QUIT" || fail "no opening screen before the kill"
tmux_send kill Enter
tmux_wait_for kill "What Type Of Monitor" || fail "no monitor question before the kill"
tmux_send kill m
answer kill "Enter Your CallSign <MYCALL>: ?" "NEWCALL"
tmux_wait_for kill "Enter Your Location" || fail "no location question before the kill"
kill -TERM "$(program_pid kill)"
expect_equal "exit status after SIGTERM" "$(tmux_exit_status kill)" "143"
check_given_back kill "after SIGTERM"
cmp -s "$data/WAVCOPRE.CFG" "$kill_dir/WAVCOPRE.CFG" || fail "the kill changed the file"
expect_equal "files after the kill" "$(files_in "$kill_dir")" "WAVCOPRE.CFG "
tmux_kill kill

# --- A damaged file is reported on the restored terminal -----------------------------------

damaged_dir="$TMUX_WORK/damaged"
mkdir -p "$damaged_dir"
printf '1,14,1\r\n"MYCALL"\r\n' >"$damaged_dir/WAVCOPRE.CFG"
run_program damaged "$damaged_dir" "$wavcoset"
expect_equal "exit status for a damaged file" "$(tmux_exit_status damaged)" "1"
tmux_capture damaged | grep -q "^wavcoset: .*WAVCOPRE.CFG" || fail "the report does not name the file"
tmux_capture damaged | grep -q "INSTALLATION PROGRAM" && fail "the opening screen was shown"
check_given_back damaged "after the report"
tmux_kill damaged

e2e_finish "wavcoset"
