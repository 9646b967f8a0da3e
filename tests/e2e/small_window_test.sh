#!/usr/bin/env bash
# wavcopre and wavcoset in a window of 24 rows, side by side with the same keys at 80x25: the
# menu, both pages of the diurnal chart and the path openings chart show whole and exactly as
# at 80x25; a screen that writes row 25 shows rows 2-25, with the cursor on it. A window of 23
# rows shows the request to enlarge it, and a key typed there does nothing.
# Usage: small_window_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data

source "$(dirname "$0")/e2e_lib.sh"

# Starts PROGRAM in two sessions, NAME25 at 80x25 and NAME24 at 80x24.
start_pair() {
  local name="$1" program="$2"
  run_program "${name}25" "$(e2e_directory "${name}25")" "$program"
  TMUX_ROWS=24 run_program "${name}24" "$(e2e_directory "${name}24")" "$program"
}

# Sends the same key (or "text:" typed text) to both and waits for TEXT on both.
send_pair() {
  local name="$1" key="$2" text="$3" session
  for session in "${name}25" "${name}24"; do
    if [[ "$key" == text:* ]]; then
      tmux_send_text "$session" "${key#text:}"
    else
      tmux_send "$session" "$key"
    fi
  done
  for session in "${name}25" "${name}24"; do
    tmux_wait_for "$session" "$text" 5 || fail "$name: no \"$text\" after $key"
  done
  sleep 0.2
}

# The 24-row window shows the 25 rows but one: the last while it is empty, else the first;
# the row left out must be empty (the screen is shown whole) unless the cursor stands on 25.
compare_views() {
  local name="$1" what="$2" expect_offset="$3" full shown row25 offset cursor
  full="$(tmux_capture "${name}25")"
  shown="$(tmux_capture "${name}24")"
  row25="$(sed -n 25p <<<"$full")"
  offset=0
  [[ -n "$row25" ]] && offset=1
  expect_equal "$what: rows shown from" "$((offset + 1))" "$((expect_offset + 1))"
  if ((offset == 0)); then
    expect_equal "$what: 24 rows" "$shown" "$(head -n 24 <<<"$full")"
  else
    expect_equal "$what: 24 rows" "$shown" "$(tail -n 24 <<<"$full")"
  fi
  cursor="$(tmux_cursor "${name}25")"
  expect_equal "$what: cursor" "$(tmux_cursor "${name}24")" "${cursor%,*},$((${cursor#*,} - offset))"
}

start_pair pre "$wavcopre"
for session in pre25 pre24; do wait_for_menu "$session" "start"; done
compare_views pre "menu" 0
send_pair pre m "MAKE NEW SELECTION"
send_pair pre n "Press <RETURN> to continue."
compare_views pre "diurnal chart, first page" 0
grep -qF " 11  |" <<<"$(tmux_capture pre24)" || fail "first page: no hour 11"
send_pair pre Enter " 23  |"
compare_views pre "diurnal chart, second page" 0
send_pair pre Enter "SELECTION:"
send_pair pre o "Press <RETURN> to continue."
compare_views pre "path openings chart" 0
grep -qF "PATH open to" <<<"$(tmux_capture pre24)" || fail "path openings chart: no path"
send_pair pre Enter "SELECTION:"
send_pair pre q "EXIT="
for session in pre25 pre24; do
  expect_equal "$session: exit status" "$(tmux_exit_status "$session")" 0
done

# wavcoset asks again for a latitude without a hemisphere letter, one row lower each time, until
# its prompt stands on row 25.
start_pair set "$wavcoset"
for session in set25 set24; do
  tmux_wait_for "$session" "PRESS <Q> TO QUIT" 5 || fail "$session: no opening screen"
done
send_pair set Enter "What Type Of Monitor"
send_pair set m "<MYCALL>: ?"
send_pair set text:W5XYZ "W5XYZ"
send_pair set Enter "<HOMETOWN, ST>:"
send_pair set Enter "Latitude <29N>: ?"
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  send_pair set text:29 "? 29"
  send_pair set Enter "Latitude <29N>: ?"
done
expect_equal "row 25 written" "$(tmux_row set25 25)" "     Enter Your Latitude <29N>: ?"
compare_views set "installer, prompt on row 25" 1
expect_equal "installer: cursor on the last row" "$(tmux_cursor set24)" "35,24"
for session in set25 set24; do kill -s TERM "$(program_pid "$session")"; done

# 80x23: the message, and a q typed there does not quit.
TMUX_ROWS=23 run_program tiny "$(e2e_directory tiny)" "$wavcopre"
tmux_wait_for tiny "Please enlarge the window to at least 80 x 24 (now 80 x 23)" 5 ||
  fail "80x23: no message"
tmux_send tiny q
sleep 0.5
tmux_capture tiny | grep -qF "EXIT=" && fail "80x23: q quit the program unseen"
tmux_resize tiny 80 24
wait_for_menu tiny "80x23 enlarged to 80x24"
tmux_send tiny q
expect_equal "80x23 then 80x24: exit status" "$(tmux_exit_status tiny)" 0

e2e_finish "small windows end-to-end"
