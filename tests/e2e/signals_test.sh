#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP sent to wavcopre at the main menu, in a dialogue with text typed
# and at the waits of both charts, and to wavcoset at its opening screen, at a question with
# text typed and at a coordinate prompt, and the keyboard's interrupt and quit characters
# (Ctrl-C, Ctrl-\) typed at the menu, in a dialogue and at each of wavcoset's questions: each
# program dies of the signal (status 128 + signal) and leaves a usable terminal (echo and line
# mode on, the cursor visible, no colour left set, the shell's screen back) and its files as
# they were. Then the suspend character (Ctrl-Z) in an interactive shell: the shell's terminal
# is back, and after fg the screen is the same as before.
# Usage: signals_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data

source "$(dirname "$0")/e2e_lib.sh"

# Each state: a program, the keys (and "text:" typed text) that bring it there, separated by
# blanks, and a text the screen then shows.
declare -A keys shows program_of
program_of[menu]=wavcopre
shows[menu]="SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>"
keys[menu]=""
program_of[dialogue]=wavcopre
shows[dialogue]="FREQUENCY ? 14.2"
keys[dialogue]="c text:14.2"
program_of[diurnal]=wavcopre
shows[diurnal]="Press <RETURN> to continue."
keys[diurnal]="m n"
program_of[openings]=wavcopre
shows[openings]="Press <RETURN> to continue."
keys[openings]="o"
program_of[options]=wavcopre
shows[options]="<Q>uit Selections"
keys[options]="p"
program_of[opening]=wavcoset
shows[opening]="PRESS <Q> TO QUIT"
keys[opening]=""
program_of[question]=wavcoset
shows[question]="<MYCALL>: ? W5X"
keys[question]="Enter c text:W5X"
program_of[coordinate]=wavcoset
shows[coordinate]="Enter Your Latitude <29N>: ? 29"
keys[coordinate]="Enter m text:W5XYZ Enter text:HOME Enter text:29"
# Each of wavcoset's questions in turn.
installer_keys=""
for step in "monitor|What Type Of Monitor|Enter" "callsign|<MYCALL>: ?|m" \
            "home|<HOMETOWN, ST>:|text:W5XYZ Enter" "latitude|Latitude <29N>: ?|text:HOME Enter" \
            "longitude|Longitude <98W>: ?|text:29N Enter" \
            "default|Default MUF/LUF Location|text:98W Enter" \
            "defaultlatitude|latitude <29N> ?|text:DX Enter" \
            "defaultlongitude|longitude <98W> ?|text:10S Enter"; do
  IFS="|" read -r state text step_keys <<<"$step"
  installer_keys+=" $step_keys"
  program_of[$state]=wavcoset
  shows[$state]="$text"
  keys[$state]="$installer_keys"
done

cases=(
  "menu INT" "menu TERM" "menu HUP"
  "dialogue INT" "dialogue TERM" "dialogue HUP"
  "diurnal INT" "diurnal TERM" "diurnal HUP"
  "openings TERM" "options HUP"
  "opening TERM" "question INT" "coordinate HUP"
  "menu C-c" "dialogue C-c" "diurnal C-\\" "options C-c" "opening C-c" "monitor C-c"
  "callsign C-c" "home C-c" "latitude C-\\" "longitude C-c" "default C-c"
  "defaultlatitude C-c" "defaultlongitude C-c"
)

number=0
for entry in "${cases[@]}"; do
  read -r state signal <<<"$entry"
  number=$((number + 1))
  session="s$number"
  what="SIG$signal to ${program_of[$state]} at the $state"
  [[ "$signal" == C-* ]] && what="$signal typed in ${program_of[$state]} at the $state"
  dir="$(e2e_directory "$session")"
  if [[ "${program_of[$state]}" == wavcopre ]]; then
    run_program "$session" "$dir" "$wavcopre"
    tmux_wait_for "$session" "SELECTION:" 5 || { fail "$what: no menu"; continue; }
  else
    run_program "$session" "$dir" "$wavcoset"
    tmux_wait_for "$session" "PRESS <Q> TO QUIT" 5 || { fail "$what: no opening screen"; continue; }
  fi
  # Each key waits for the screen to settle, so that none is taken for part of the next.
  for key in ${keys[$state]}; do
    before="$(tmux_capture "$session")"
    if [[ "$key" == text:* ]]; then
      tmux_send_text "$session" "${key#text:}"
    else
      tmux_send "$session" "$key"
    fi
    tries=100
    while ((tries-- > 0)) && [[ "$(tmux_capture "$session")" == "$before" ]]; do sleep 0.05; done
  done
  tmux_wait_for "$session" "${shows[$state]}" 5 || { fail "$what: not there"; continue; }
  pid="$(program_pid "$session")"
  case "$signal" in
    C-c) tmux_send "$session" C-c; signal=INT ;;
    C-*) tmux_send "$session" 'C-\'; signal=QUIT ;;
    *) kill -s "$signal" "$pid" ;;
  esac
  expect_equal "$what: exit status" "$(tmux_exit_status "$session")" "$((128 + $(kill -l "$signal")))"
  check_given_back "$session" "$what"
  expect_data_unchanged "$dir" "$what"
  tmux_kill "$session"
done

# --- The suspend character, under an interactive shell with job control ---------------------

# Waits until the pane shows exactly the screen given.
wait_for_screen() {
  local session="$1" screen="$2" tries=100
  while ((tries-- > 0)); do
    [[ "$(tmux_capture "$session")" == "$screen" ]] && return 0
    sleep 0.05
  done
  return 1
}

# At a state of a program: Ctrl-Z gives the shell its terminal back, fg the same screen.
check_suspend() {
  local session="$1" program="$2" ready="$3" text="$4" what="suspend in ${2##*/} at $1"
  local dir before cursor
  dir="$(e2e_directory "$session")"
  tmux_start "$session" "$dir" "PS1='SHELL> ' exec bash --norc --noprofile -i"
  tmux_wait_for "$session" "SHELL>" 5 || { fail "$what: no shell"; return; }
  tmux_send_text "$session" "'$program'"
  tmux_send "$session" Enter
  tmux_wait_for "$session" "$ready" 5 || { fail "$what: no first screen"; return; }
  [[ -n "$text" ]] && { tmux_send_text "$session" "$text"; sleep 0.3; }
  before="$(tmux_capture "$session")"
  cursor="$(tmux_cursor "$session")"
  tmux_send "$session" C-z
  tmux_wait_for "$session" "Stopped" 5 || { fail "$what: not suspended"; return; }
  expect_equal "$what: alternate screen left" \
    "$(wtmux display-message -p -t "$session" '#{alternate_on}')" 0
  expect_equal "$what: cursor visible" "$(wtmux display-message -p -t "$session" '#{cursor_flag}')" 1
  tmux_send_text "$session" "stty -a | grep -ow -- '-\?icanon\|-\?echo' | sort | tr '\n' ' '; echo"
  tmux_send "$session" Enter
  tmux_wait_for "$session" "echo icanon" 5 || fail "$what: echo and line mode not restored"
  tmux_send_text "$session" "fg"
  tmux_send "$session" Enter
  wait_for_screen "$session" "$before" ||
    fail "$what: after fg the screen differs: $(diff <(echo "$before") <(tmux_capture "$session"))"
  expect_equal "$what: cursor after fg" "$(tmux_cursor "$session")" "$cursor"
  # The program goes on where it was: Ctrl-C ends it, and the shell reports the status.
  tmux_send "$session" C-c
  tmux_wait_gone "$session" "$ready" 5 || fail "$what: the screen stays after Ctrl-C"
  tmux_send_text "$session" 'echo "STATUS=$?"'
  tmux_send "$session" Enter
  tmux_wait_for "$session" "STATUS=130" 5 || fail "$what: no status 130 after Ctrl-C"
  expect_data_unchanged "$dir" "$what"
  tmux_kill "$session"
}

check_suspend zmenu "$wavcopre" "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" ""
check_suspend zdialogue "$wavcopre" "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" "c14.2"
check_suspend zquestion "$wavcoset" "PRESS <Q> TO QUIT" ""

e2e_finish "signals end-to-end"
