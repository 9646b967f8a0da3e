#!/usr/bin/env bash
# A new user's session with wavcopre in a real 80x25 terminal: the date, time, frequency and
# sunspot number set; three paths picked with P and listed by V; the path openings chart of
# them; R cancelled, then R to programmed file 3, twice, with the file checked byte by byte
# (what stood after its sixteenth record survives); the file read back at once; Q before a
# pick empties the list, which O, V and R to file 5 then show. Then the program is started
# again and finds the three places in programmed file 3, and the chart of them is the same.
# Last, extended keys in their other encodings pick nothing on the path options screen.
# Usage: paths_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data

source "$(dirname "$0")/e2e_lib.sh"
if ! command -v python3 >/dev/null 2>&1; then
  echo "SKIP: python3 is not installed"
  exit 77
fi

dir="$(e2e_directory paths)"
# Something after the sixteenth record of file 3, which a retain must leave in place.
trailer="TRAILING RECORD KEPT BY RETAIN    1   2"$'\r\n'
printf '%s' "$trailer" >>"$dir/PGMFL3.DAT"

settings_of_the_new_user() {
  type_setting p D "03/15/25"
  type_setting p T "1400"
  type_setting p C "14.07"
  type_setting p S "100"
  tmux_wait_for_row p 9 "$(framed_row "*  <C>hannel Selection        FREQ:  14.069 MHZ")" 5 ||
    fail "frequency row: $(tmux_row p 9)"
  tmux_wait_for_row p 14 "$(framed_row "*  <S>unspot Number (SSN)     SSN:   100")" 5 ||
    fail "sunspot row: $(tmux_row p 14)"
}

# Opens programmed file N on the path options screen of a P visit.
open_programmed_file() {
  local number="$1"
  wait_for_menu p "P"
  tmux_send p p
  tmux_wait_for p "<Q>uit Selections" 5 || fail "P: no path options screen"
  tmux_send p o
  tmux_wait_for p "<K>EEP OLD FILE" 5 || fail "O: no table menu"
  tmux_send p "$number"
  tmux_wait_for p "FILE: PGMFL$number.DAT" 5 || fail "table $number was not chosen"
}

# The names on rows 4 to 15 of the path options screen, after "home to ".
page_names() {
  tmux_capture p | sed -n '4,15p' | sed 's/^[A-L]  *SAN ANTONIO, TX to //' | tr '\n' '|'
}

# The places of programmed file 1 that the picks A, B and C take: its first three records.
record() { tr -d '\r' <"$data/PGMFL1.DAT" | sed -n "${1}p"; }
name_of() { record "$1" | cut -c1-30 | sed 's/ *$//'; }
places=("$(name_of 1)" "$(name_of 2)" "$(name_of 3)")
zzzzz_names="$(printf 'ZZZZZ|%.0s' {1..9})"

# Checks a written programmed file: the given records first, then the end marker, the fillers
# up to record 15 and the end-of-file record, each of 40 bytes; then TRAILER as it was.
check_programmed_file() {
  local file="$1" trailer="$2"
  shift 2
  local problems
  problems="$(python3 -c '
import sys
path, trailer, leading = sys.argv[1], sys.argv[2].encode("latin-1"), sys.argv[3:]
data = open(path, "rb").read()
problems = []
if len(data) != 640 + len(trailer):
    problems.append("%d bytes" % len(data))
records = [data[i:i + 40] for i in range(0, 640, 40)]
for number, record in enumerate(records, start=1):
    if not record.endswith(b"\r\n"):
        problems.append("record %d does not end with a line end: %r" % (number, record))
for number, expected in enumerate(leading, start=1):
    if records[number - 1] != expected.encode("latin-1") + b"\r\n":
        problems.append("record %d: %r, expected %r" % (number, records[number - 1], expected))
k = len(leading) + 1
marker = records[k - 1]
if marker[:30] != b"ZZZZ".ljust(30):
    problems.append("record %d is not the end marker: %r" % (k, marker))
for number in range(k + 1, 16):
    if records[number - 1] != b"ZZZZZ".ljust(30) + marker[30:]:
        problems.append("record %d is not a filler: %r" % (number, records[number - 1]))
if records[15] != b"\x1a\x1a".ljust(30) + marker[30:]:
    problems.append("record 16 is not the end-of-file record: %r" % records[15])
if data[640:] != trailer:
    problems.append("after record 16: %r, expected %r" % (data[640:], trailer))
print("; ".join(problems))
' "$file" "$trailer" "$@")"
  [[ -z "$problems" ]] || fail "$file: $problems"
}

# --- The first session ----------------------------------------------------------------------

run_program p "$dir" "$wavcopre"
tmux_wait_for p "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || e2e_finish paths
settings_of_the_new_user

tmux_send p P
tmux_wait_for p "SELECTIONS MADE:   0" 5 || fail "P: no path options screen"
expect_equal "P: the first page of file 1" "$(page_names | cut -d'|' -f1-3)" \
  "${places[0]}|${places[1]}|${places[2]}"
count=0
for letter in a B c; do
  tmux_send p "$letter"
  count=$((count + 1))
  tmux_wait_for p "SELECTIONS MADE:   $count" 5 || fail "pick $letter: no count $count"
done
tmux_send p q
wait_for_menu p "Q after three picks"

tmux_send p v
tmux_wait_for p "PRESS <ENTER> TO CONTINUE ?" 5 || fail "V: no prompt"
expect_equal "V: title" "$(tmux_row p 2)" "     SELECTED PATHS"
expect_equal "V: the list" "$(tmux_capture p | sed -n '4,8p' | tr '\n' '|')" \
  "A        ${places[0]}|B        ${places[1]}|C        ${places[2]}||PRESS <ENTER> TO CONTINUE ?|"
tmux_send p Enter
wait_for_menu p "after V"

tmux_send p O
tmux_wait_for p "Press <RETURN> to continue." 5 || fail "O: no chart"
expect_equal "O: date row" "$(tmux_row p 4)" \
  "$(printf '%-42s%-15s%s' "Date: 15 MAR 2025    JULIAN day: 74" "Flux: 145" "SSN: 100")"
expect_equal "O: time row" "$(tmux_row p 5)" "Time: 1400UTC    Frequency used: 14.069 MHz"
openings="$(tmux_capture p | sed -n '9,12p')"
for index in 0 1 2; do
  row="$(sed -n "$((index + 1))p" <<<"$openings")"
  [[ "$row" == "PATH open to ${places[$index]} "*"AZIM."*"DIST. (NM)"* ||
     "$row" == "PATH closed to  ${places[$index]}" ]] || fail "O: path row $((index + 1)): $row"
done
expect_equal "O: three paths" "$(sed -n 4p <<<"$openings")" ""
tmux_send p Enter
wait_for_menu p "after O"

# R cancelled by Enter and by another key: nothing is written.
for key in Enter x; do
  tmux_send p r
  tmux_wait_for p "SAVE TO WHICH PROGRAM FILE? <1/2/3/4/5>  <ENTER>=NO SAVE" 5 || fail "R: no prompt"
  tmux_send p "$key"
  wait_for_menu p "R, $key"
done
cmp -s "$dir/PGMFL3.DAT" <(cat "$data/PGMFL3.DAT"; printf '%s' "$trailer") ||
  fail "a cancelled R changed file 3"

for time in first second; do
  tmux_send p R
  tmux_wait_for p "SAVE TO WHICH PROGRAM FILE?" 5 || fail "R: no prompt"
  tmux_send p 3
  wait_for_menu p "R, 3"
  check_programmed_file "$dir/PGMFL3.DAT" "$trailer" "$(record 1)" "$(record 2)" "$(record 3)"
  cp "$dir/PGMFL3.DAT" "$TMUX_WORK/PGMFL3.$time"
done
cmp -s "$TMUX_WORK/PGMFL3.first" "$TMUX_WORK/PGMFL3.second" ||
  fail "the same list written twice gives different files"

# The table is read back at once; Q before any pick then empties the list.
open_programmed_file 3
expect_equal "file 3 after R" "$(page_names)" "${places[0]}|${places[1]}|${places[2]}|$zzzzz_names"
tmux_send p Q
wait_for_menu p "Q before a pick"
tmux_send p V
tmux_wait_for p ">> NO PATHS SELECTED <<" 5 || fail "V: the list is not empty"
tmux_send p Enter
wait_for_menu p "V of an empty list"
tmux_send p o
tmux_wait_for p "PRESS <ENTER> TO CONTINUE ?" 5 || fail "O of an empty list: no prompt"
expect_equal "O of an empty list" "$(tmux_row p 5)" ">> NO PATHS SELECTED <<"
tmux_send p Enter
wait_for_menu p "O of an empty list"
tmux_send p r
tmux_wait_for p "SAVE TO WHICH PROGRAM FILE?" 5 || fail "R: no prompt"
tmux_send p 5
wait_for_menu p "R, 5"
check_programmed_file "$dir/PGMFL5.DAT" ""
open_programmed_file 5
expect_equal "file 5 after R of an empty list" "$(page_names)" "ZZZZZ|ZZZZZ|ZZZZZ|$zzzzz_names"
tmux_send p q
wait_for_menu p "Q after looking at file 5"

tmux_send p q
expect_equal "q: exit status" "$(tmux_exit_status p)" 0
check_given_back p "q after the retains"
expect_equal "files after the retains" "$(files_in "$dir")" "$shipped"
tmux_kill p

# --- Started again: the three places are in programmed file 3 ----------------------------

run_program p "$dir" "$wavcopre"
tmux_wait_for p "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || fail "no menu when started again"
settings_of_the_new_user
open_programmed_file 3
expect_equal "file 3 when started again" "$(page_names)" \
  "${places[0]}|${places[1]}|${places[2]}|$zzzzz_names"
for letter in A B C; do tmux_send p "$letter"; done
tmux_wait_for p "SELECTIONS MADE:   3" 5 || fail "three picks from file 3"
tmux_send p Q
wait_for_menu p "Q after the picks from file 3"
tmux_send p O
tmux_wait_for p "Press <RETURN> to continue." 5 || fail "O: no chart"
expect_equal "O of the places read back" "$(tmux_capture p | sed -n '9,12p')" "$openings"
tmux_send p Enter
wait_for_menu p "after O"
tmux_send p Q
expect_equal "Q: exit status" "$(tmux_exit_status p)" 0
tmux_kill p

# The extended keys as a terminal sends them in either cursor-key mode (ESC [ A, ESC O A), and
# the other common forms of Home, End and the function keys, pick nothing on the path options
# screen: none of them arrives as the letters it ends in.
run_program keys "$(e2e_directory keys)" "$wavcopre"
wait_for_menu keys "extended keys"
tmux_send keys P
tmux_wait_for keys "SELECTIONS MADE:   0" 5 || fail "extended keys: no path options screen"
options="$(tmux_capture keys)"
for sequence in "1b 5b 41" "1b 4f 41" "1b 5b 42" "1b 4f 43" "1b 5b 44" "1b 5b 48" "1b 4f 46" \
                "1b 5b 46" "1b 5b 31 7e" "1b 5b 34 7e" "1b 4f 50" "1b 5b 31 31 7e" "1b 5b 5b 41" \
                "1b 5b 32 31 7e" "1b 5b 31 3b 35 44"; do
  # shellcheck disable=SC2086
  wtmux send-keys -t keys -H $sequence
  sleep 0.1
  expect_equal "extended keys: after $sequence" "$(tmux_capture keys)" "$options"
done
tmux_send keys Q
wait_for_menu keys "extended keys: Q"
tmux_send keys V
tmux_wait_for keys ">> NO PATHS SELECTED <<" 5 || fail "extended keys: a key picked a path"
tmux_send keys Enter
wait_for_menu keys "extended keys: V"
tmux_send keys q
expect_equal "extended keys: exit status" "$(tmux_exit_status keys)" 0
tmux_kill keys

e2e_finish "paths end-to-end"
