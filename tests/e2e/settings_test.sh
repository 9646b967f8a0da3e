#!/usr/bin/env bash
# wavcopre's settings dialogues in a real 80x25 terminal: C, D, F, S, T and H change what the
# main menu shows, with the line editing of the real keyboard (Backspace, the left arrow, Esc,
# function keys, a paste longer than a line takes), a screened entry that starts the dialogue
# again and an empty entry that keeps the old value; then q ends with the terminal given back.
# Usage: settings_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data

source "$(dirname "$0")/e2e_lib.sh"

dir="$(e2e_directory settings)"
run_program s "$dir" "$wavcopre"
tmux_wait_for s "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || e2e_finish settings

menu_row() {
  local row="$1" content="$2" what="$3"
  wait_for_menu s "$what"
  tmux_wait_for_row s "$row" "$(framed_row "$content")" 5 || fail "$what: menu row $row"
}

# The sunspot number the table gives for a key such as 2407, or 100 when the end record comes
# first.
table_sunspots() {
  local value
  value="$(tr -d '\r' <"$data/SUNSPOT.DAT" | awk -v key="$1" 'substr($0,1,4)==key {print substr($0,length($0)-2)+0; exit} substr($0,1,4)=="ZZZZ" {print 100; exit}')"
  echo "${value:-100}"
}

# --- The frequency, with the real keyboard's editing keys ---------------------------------

prompt_c="ENTER NEW FREQUENCY IN MHZ <4.030> <RETURN>=KEEP OLD FREQUENCY ? "
tmux_send s c
tmux_wait_for_row s 11 "CURRENT FREQUENCY IS:  4.030" 5 || fail "C: no current frequency"
tmux_wait_for_row s 13 "${prompt_c% }" 5 || fail "C: no prompt"
expect_equal "C: cursor after the prompt" "$(tmux_cursor s)" "$((${#prompt_c} + 1)),13"
tmux_send_text s "99"
tmux_wait_for_row s 13 "${prompt_c}99" 5 || fail "C: 99 not echoed"
tmux_send s Escape
tmux_wait_for_row s 13 "${prompt_c% }" 5 || fail "C: Esc did not clear the entry"
expect_equal "C: cursor after Esc" "$(tmux_cursor s)" "$((${#prompt_c} + 1)),13"
tmux_send_text s "14.5"
tmux_send s BSpace
tmux_send_text s "079"
tmux_send s Left
tmux_wait_for_row s 13 "${prompt_c}14.07" 5 || fail "C: Backspace and the left arrow did not edit"
tmux_send s F5
tmux_send s Up
tmux_send s Home
sleep 0.2
expect_equal "C: function and cursor keys type nothing" "$(tmux_row s 13)" "${prompt_c}14.07"
tmux_send s Enter
menu_row 9 "*  <C>hannel Selection        FREQ:  14.069 MHZ" "C 14.07"

# Outside the screening range the dialogue starts again; Enter alone then keeps the value.
tmux_send s C
tmux_wait_for_row s 13 "${prompt_c% }" 5 || fail "C again: no prompt"
tmux_send_text s "60"
tmux_send s Enter
tmux_wait_for_row s 13 "${prompt_c% }" 5 || fail "C 60: the dialogue did not start again"
expect_equal "C 60: current value shown again" "$(tmux_row s 11)" "CURRENT FREQUENCY IS: 14.069"
tmux_send s Enter
menu_row 9 "*  <C>hannel Selection        FREQ:  14.069 MHZ" "C 60 then Enter"

# --- Date, sunspot number, flux and time, one entry each --------------------------------

# key, typed entry, menu rows expected afterwards (row and content, separated by "|").
cases=(
  "d|07/27/24|10|*  <D>ate of Prediction       DATE:   27  JUL  2024|14|*  <S>unspot Number (SSN)     SSN:   $(table_sunspots 2407)"
  "D|07/27/88|10|*  <D>ate of Prediction       DATE:   27  JUL  1988|14|*  <S>unspot Number (SSN)     SSN:   $(table_sunspots 8807)"
  "s|100|14|*  <S>unspot Number (SSN)     SSN:   100|11|*  <F>lux (10.7CM SOLAR)      FLUX:   145"
  "S|150.5|14|*  <S>unspot Number (SSN)     SSN:   150.5|15|*  <T>ime of Day (UTC)        TIME:  0001"
  "f|150|11|*  <F>lux (10.7CM SOLAR)      FLUX:   150|14|*  <S>unspot Number (SSN)     SSN:   105"
  "F||11|*  <F>lux (10.7CM SOLAR)      FLUX:   150|14|*  <S>unspot Number (SSN)     SSN:   105"
  "t|0930|15|*  <T>ime of Day (UTC)        TIME:  0930|9|*  <C>hannel Selection        FREQ:  14.069 MHZ"
  "h||12|*  <H>ardcopy Toggle          PRINTER: ON|15|*  <T>ime of Day (UTC)        TIME:  0930"
  "H||12|*  <H>ardcopy Toggle          PRINTER: OFF|10|*  <D>ate of Prediction       DATE:   27  JUL  1988"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r key typed row1 content1 row2 content2 <<<"$entry"
  tmux_send s "$key"
  if [[ "$key" != [hH] ]]; then
    tmux_wait_for s "<RETURN>=KEEP OLD" 5 || fail "$key: no prompt"
    tmux_wait_gone s "SELECTION:" 5 || fail "$key: the menu stays"
    [[ -n "$typed" ]] && tmux_send_text s "$typed"
    tmux_send s Enter
  fi
  menu_row "$row1" "$content1" "$key $typed"
  menu_row "$row2" "$content2" "$key $typed"
done

# A paste longer than a line: only the first 255 characters are taken, of which the time
# uses the first four.
tmux_send s T
tmux_wait_for_row s 11 "         TIME IS SET TO: 0930UTC" 5 || fail "T: no current time"
tmux_send_text s "1415$(printf 'x%.0s' {1..300})"
tmux_wait_for s "1415xxxx" 5 || fail "T: the paste was not echoed"
sleep 0.2
shown="$(tmux_capture s | tr -cd 'x' | wc -c)"
expect_equal "T: characters echoed of a 304-character paste" "$((shown + 4))" 255
tmux_send s Enter
menu_row 15 "*  <T>ime of Day (UTC)        TIME:  1415" "T with a long paste"

tmux_send s q
expect_equal "q: exit status" "$(tmux_exit_status s)" 0
check_given_back s "q"
expect_data_unchanged "$dir" "settings"
tmux_kill s

e2e_finish "settings end-to-end"
