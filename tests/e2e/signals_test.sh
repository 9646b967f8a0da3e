#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP sent to wavcopre at the main menu, in a dialogue with text typed
# and at the waits of both charts, and to wavcoset at its opening screen, at a question with
# text typed and at a coordinate prompt: each program dies of the signal (status 128 + signal)
# and leaves a usable terminal (echo and line mode on, the cursor visible, no colour left set,
# the shell's screen back) and its files as they were.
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

cases=(
  "menu INT" "menu TERM" "menu HUP"
  "dialogue INT" "dialogue TERM" "dialogue HUP"
  "diurnal INT" "diurnal TERM" "diurnal HUP"
  "openings TERM" "options HUP"
  "opening TERM" "question INT" "coordinate HUP"
)

number=0
for entry in "${cases[@]}"; do
  read -r state signal <<<"$entry"
  number=$((number + 1))
  session="s$number"
  what="SIG$signal to ${program_of[$state]} at the $state"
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
  kill -s "$signal" "$pid"
  expect_equal "$what: exit status" "$(tmux_exit_status "$session")" "$((128 + $(kill -l "$signal")))"
  check_given_back "$session" "$what"
  expect_data_unchanged "$dir" "$what"
  tmux_kill "$session"
done

e2e_finish "signals end-to-end"
