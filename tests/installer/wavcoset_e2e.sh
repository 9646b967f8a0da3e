#!/usr/bin/env bash
# wavcoset in a real 80x25 terminal under tmux: a new user answers every question in an empty
# directory and wavcopre then shows the new call sign and location on its menu; Q at the
# opening screen, and a kill in the middle of the questions, leave an old file as it was; a
# damaged file is reported after the terminal is given back.
# Usage: wavcoset_e2e.sh PATH-TO-wavcoset PATH-TO-wavcopre PATH-TO-data
# wavcopre is optional: when it has not been built, that part is skipped with a message.

set -u

wavcoset="$(realpath "$1")"
wavcopre="$(realpath -m "$2")"
data="$(realpath "$3")"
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

# A program run so that its process id is known (the inner shell writes its own and becomes
# the program), then the terminal's echo and line-editing flags as the shell finds them.
program_command() {
  local program="$1" pid_file="$2"
  printf '%s' "sh -c 'echo \$\$ >\"$pid_file\"; exec \"$program\"'; status=\$?; "
  printf '%s' "printf 'TTY:'; stty -a | tr -s ' ;' '\\n\\n' | grep -xE -- '-?(echo|icanon)' | sort | tr '\\n' ' '; "
  printf '%s' "echo; exit \$status"
}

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

# Waits for PROMPT, then types TEXT and Enter.
answer() {
  local name="$1" prompt="$2" text="$3"
  tmux_wait_for "$name" "$prompt" || fail "no prompt \"$prompt\""
  tmux_send_text "$name" "$text"
  tmux_send "$name" Enter
}

files_in() {
  (cd "$1" && ls -A | tr '\n' ' ')
}

# --- A new user: every question in an empty directory, then wavcopre -----------------------

new_dir="$TMUX_WORK/new"
mkdir -p "$new_dir"
tmux_start new "$new_dir" "$(program_command "$wavcoset" "$TMUX_WORK/new.pid")"
tmux_wait_for new "INSTALLATION PROGRAM FOR WAVCOPRE" || fail "no opening screen"
[[ "$(tmux_row new 1)" == "    $(printf '*%.0s' {1..71})" ]] || fail "frame: $(tmux_row new 1)"
[[ "$(tmux_row new 20)" == "SELECTION:" ]] || fail "selection row: $(tmux_row new 20)"
[[ "$(tmux_cursor new)" == "12,20" ]] || fail "cursor at $(tmux_cursor new) on the opening screen"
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
status="$(tmux_exit_status new)"
[[ "$status" == "0" ]] || fail "exit status $status after the last answer"
tmux_wait_for new "TTY:echo icanon" || fail "terminal not restored after the last answer"
tmux_kill new

expected="$(printf '1,14,1\r\n"W5XYZ"\r\n"SAN ANTONIO, TX",29.5,98.5\r\n"SYDNEY, AUSTRALIA",-33.75,-151.25\r\n0,0,0,0,0,0\r\n' | od -c)"
[[ "$(od -c <"$new_dir/WAVCOPRE.CFG")" == "$expected" ]] ||
  fail "written file:$(od -c <"$new_dir/WAVCOPRE.CFG")"
[[ "$(files_in "$new_dir")" == "WAVCOPRE.CFG " ]] ||
  fail "files left beside the configuration: $(files_in "$new_dir")"

if [[ -x "$wavcopre" ]]; then
  cp "$data"/*.DAT "$new_dir"/
  tmux_start menu "$new_dir" "$(program_command "$wavcopre" "$TMUX_WORK/menu.pid")"
  tmux_wait_for menu "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || fail "no wavcopre menu"
  [[ "$(tmux_row menu 13)" == *"for W5XYZ"* ]] || fail "call sign row: $(tmux_row menu 13)"
  [[ "$(tmux_row menu 16)" == *"NOW: SYDNEY, AUSTRALIA"* ]] ||
    fail "receiver row: $(tmux_row menu 16)"
  tmux_send menu Q
  status="$(tmux_exit_status menu)"
  [[ "$status" == "0" ]] || fail "wavcopre exit status $status after Q"
  tmux_kill menu
else
  echo "wavcopre is not built ($wavcopre): its reading of the new file is not checked"
fi

# --- Q at the opening screen leaves the old file as it was ---------------------------------

quit_dir="$TMUX_WORK/quit"
mkdir -p "$quit_dir"
cp "$data/WAVCOPRE.CFG" "$quit_dir"/
tmux_start quit "$quit_dir" "$(program_command "$wavcoset" "$TMUX_WORK/quit.pid")"
tmux_wait_for quit "PRESS <Q> TO QUIT" || fail "no opening screen over an old file"
tmux_send quit q
status="$(tmux_exit_status quit)"
[[ "$status" == "0" ]] || fail "exit status $status after q"
tmux_wait_for quit "TTY:echo icanon" || fail "terminal not restored after q"
cmp -s "$data/WAVCOPRE.CFG" "$quit_dir/WAVCOPRE.CFG" || fail "q changed the file"
tmux_kill quit

# --- A kill in the middle of the questions leaves the old file as it was -------------------

kill_dir="$TMUX_WORK/kill"
mkdir -p "$kill_dir"
cp "$data/WAVCOPRE.CFG" "$kill_dir"/
tmux_start kill "$kill_dir" "$(program_command "$wavcoset" "$TMUX_WORK/kill.pid")"
tmux_wait_for kill "PRESS <Q> TO QUIT" || fail "no opening screen before the kill"
tmux_send kill Enter
tmux_wait_for kill "What Type Of Monitor" || fail "no monitor question before the kill"
tmux_send kill m
answer kill "Enter Your CallSign <MYCALL>: ?" "NEWCALL"
tmux_wait_for kill "Enter Your Location" || fail "no location question before the kill"
kill -TERM "$(cat "$TMUX_WORK/kill.pid")"
status="$(tmux_exit_status kill)"
[[ "$status" != "0" && -n "$status" ]] || fail "exit status $status after SIGTERM"
tmux_wait_for kill "TTY:echo icanon" || fail "terminal not restored after SIGTERM"
cmp -s "$data/WAVCOPRE.CFG" "$kill_dir/WAVCOPRE.CFG" || fail "the kill changed the file"
[[ "$(files_in "$kill_dir")" == "WAVCOPRE.CFG " ]] || fail "files left: $(files_in "$kill_dir")"
tmux_kill kill

# --- A damaged file is reported on the restored terminal -----------------------------------

damaged_dir="$TMUX_WORK/damaged"
mkdir -p "$damaged_dir"
printf '1,14,1\r\n"MYCALL"\r\n' >"$damaged_dir/WAVCOPRE.CFG"
tmux_start damaged "$damaged_dir" "$(program_command "$wavcoset" "$TMUX_WORK/damaged.pid")"
status="$(tmux_exit_status damaged)"
[[ "$status" == "1" ]] || fail "exit status $status for a damaged file"
tmux_capture damaged | grep -q "^wavcoset: .*WAVCOPRE.CFG" || fail "the report does not name the file"
tmux_capture damaged | grep -q "INSTALLATION PROGRAM" && fail "the opening screen was shown"
tmux_wait_for damaged "TTY:echo icanon" || fail "terminal not restored after the report"
tmux_kill damaged

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "wavcoset end-to-end: all checks passed"
