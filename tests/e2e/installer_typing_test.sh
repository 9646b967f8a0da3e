#!/usr/bin/env bash
# wavcoset in a real 80x25 terminal, answered as a clumsy new user types: an arrow key to
# start, function keys, arrows and Esc at the monitor question, the left arrow, Backspace, Esc
# and function keys inside the answers, a double quote, a paste longer than a line, coordinates
# without a letter, with the wrong letter and out of range. The written file holds exactly
# what was meant, with the old file's reserved numbers, and wavcopre starts from it.
# Usage: installer_typing_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data

source "$(dirname "$0")/e2e_lib.sh"

dir="$TMUX_WORK/typing"
mkdir -p "$dir"
printf '0,7,0\r\n"OLDCALL"\r\n"OLD HOME",10,20\r\n"OLD DEFAULT",30,40\r\n1,2.5,-3,4,5,6\r\n' \
  >"$dir/WAVCOPRE.CFG"

# Sends a key and waits until row ROW reads TEXT, so that no key is taken for part of the
# next one's sequence.
key_then_row() {
  local key="$1" row="$2" text="$3"
  tmux_send i "$key"
  tmux_wait_for_row i "$row" "$text" 5 || fail "after $key: row $row"
}

text_then_row() {
  local typed="$1" row="$2" text="$3"
  tmux_send_text i "$typed"
  tmux_wait_for_row i "$row" "$text" 5 || fail "after \"$typed\": row $row"
}

# The row on which TEXT last stands.
row_of() {
  tmux_capture i | grep -nF -- "$1" | tail -n 1 | cut -d: -f1
}

run_program i "$dir" "$wavcoset"
tmux_wait_for i "PRESS <Q> TO QUIT" || e2e_finish "installer typing"
# Any key but Q starts, an arrow key too.
tmux_send i Down
monitor="     What Type Of Monitor   <C>olor   <M>onochrome"
tmux_wait_for_row i 2 "$monitor" 5 || fail "Down did not start the questions"
for key in F1 Up Escape x Enter; do
  tmux_send i "$key"
  sleep 0.1
  expect_equal "monitor question after $key" "$(tmux_capture i | grep -v '^$')" "$monitor"
done
tmux_send i c

call="     Enter Your CallSign <MYCALL>: ? "
tmux_wait_for_row i 4 "${call% }" 5 || fail "no call sign question"
text_then_row "W5XQ" 4 "${call}W5XQ"
key_then_row Left 4 "${call}W5X"
text_then_row "YZ,PORTABLE" 4 "${call}W5XYZ,PORTABLE"
tmux_send i F2
tmux_send i Home
tmux_send i Enter

home="     Enter Your Location <HOMETOWN, ST>: "
tmux_wait_for_row i 6 "${home% }" 5 || fail "no location question"
text_then_row "WRONG PLACE" 6 "${home}WRONG PLACE"
key_then_row Escape 6 "${home% }"
text_then_row 'SAN ANTONIO "ALAMO", TXX' 6 "${home}SAN ANTONIO \"ALAMO\", TXX"
key_then_row BSpace 6 "${home}SAN ANTONIO \"ALAMO\", TX"
tmux_send i Enter

# Without a letter, out of range, and then edited into shape.
latitude="     Enter Your Latitude <29N>: ? "
tmux_wait_for i "${latitude% }" 5 || fail "no latitude question"
for wrong in "29.5" "95N" "29.5W"; do
  row="$(row_of "${latitude% }")"
  tmux_send_text i "$wrong"
  tmux_send i Enter
  tmux_wait_for_row i "$((row + 2))" "${latitude% }" 5 || fail "latitude $wrong was not asked again"
done
row="$(row_of "${latitude% }")"
text_then_row "29.55" "$row" "${latitude}29.55"
key_then_row BSpace "$row" "${latitude}29.5"
text_then_row "n" "$row" "${latitude}29.5n"
tmux_send i Enter

longitude="     Enter Your Longitude <98W>: ? "
tmux_wait_for i "${longitude% }" 5 || fail "no longitude question"
row="$(row_of "${longitude% }")"
tmux_send_text i "98.5N"
tmux_send i Enter
tmux_wait_for_row i "$((row + 2))" "${longitude% }" 5 || fail "longitude 98.5N was not asked again"
tmux_send_text i "98.5W"
tmux_send i Enter

default="     Enter Default MUF/LUF Location <HOMETOWN, ST>: "
tmux_wait_for i "${default% }" 5 || fail "no default location question"
long_name="SYDNEY, AUSTRALIA $(printf 'X%.0s' {1..300})"
tmux_send_text i "$long_name"
tmux_wait_for i "XXXXXXXX" 5 || fail "the paste was not echoed"
sleep 0.2
tmux_send i Enter

tmux_wait_for i "Enter Default MUF/LUF latitude <29N> ?" 5 || fail "no default latitude question"
tmux_send_text i "33.75s"
tmux_send i Enter
tmux_wait_for i "Enter Default MUF/LUF longitude <98W> ?" 5 || fail "no default longitude question"
row="$(row_of "Enter Default MUF/LUF longitude <98W> ?")"
text_then_row "151.2" "$row" "     Enter Default MUF/LUF longitude <98W> ? 151.2"
tmux_send i Right
tmux_send i F10
text_then_row "5e" "$row" "     Enter Default MUF/LUF longitude <98W> ? 151.25e"
tmux_send i Enter

expect_equal "exit status" "$(tmux_exit_status i)" 0
check_given_back i "the end of the questions"
tmux_kill i

# A line takes 255 characters; the double quote, which the file cannot hold, is written as an
# apostrophe.
kept_name="${long_name:0:255}"
expected="$(printf '1,14,1\r\n"W5XYZ"\r\n"SAN ANTONIO '"'"'ALAMO'"'"', TX",29.5,98.5\r\n"%s",-33.75,-151.25\r\n1,2.5,-3,4,5,6\r\n' "$kept_name" | od -c)"
[[ "$(od -c <"$dir/WAVCOPRE.CFG")" == "$expected" ]] ||
  fail "written file: $(cat -A "$dir/WAVCOPRE.CFG")"
expect_equal "files beside the configuration" "$(files_in "$dir")" "WAVCOPRE.CFG "

# wavcopre starts from the new file and shows the call sign and the whole long name.
cp "$data"/*.DAT "$dir"/
run_program w "$dir" "$wavcopre"
tmux_wait_for w "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" 5 || fail "wavcopre: no menu"
tmux_capture w | grep -qF "for W5XYZ" || fail "wavcopre: no call sign"
[[ "$(tmux_capture w | tr -d '\n')" == *"NOW: $kept_name"* ]] ||
  fail "wavcopre: the long name is not shown whole"
tmux_send w q
expect_equal "wavcopre: exit status" "$(tmux_exit_status w)" 0
tmux_kill w

e2e_finish "installer typing end-to-end"
