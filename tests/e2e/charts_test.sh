#!/usr/bin/env bash
# wavcopre's two charts in a real 80x25 terminal. The diurnal chart through M: its header, both
# pages of twelve hours with each bar drawn where its LUF and MUF put it, the two waits and the
# hour given back; a new selection from the cities table, its next page and a pick; a typed
# point-to-point path that stays in force for M, N. The path openings chart through O, checked
# against the diurnal chart of the same path: a frequency inside the band opens the path with
# the chart's azimuth and distance, one above the MUF closes it.
# Usage: charts_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data

source "$(dirname "$0")/e2e_lib.sh"
if ! command -v python3 >/dev/null 2>&1; then
  echo "SKIP: python3 is not installed"
  exit 77
fi

dir="$(e2e_directory charts)"
run_program c "$dir" "$wavcopre"
tmux_wait_for c "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || e2e_finish charts

# Checks one page of the diurnal chart on the pane: its ten header rows, twelve hour rows
# numbered FIRST to FIRST+11, each with its bar where the row's own LUF and MUF put it, the
# closing scale and the wait. Appends "hour LUF MUF" of each row to the file ROWS.
check_diurnal_page() {
  local what="$1" first="$2" rows="$3" header="$4"
  tmux_wait_for c "Press <RETURN> to continue." 10 || { fail "$what: no wait"; return; }
  local problems
  problems="$(tmux_capture c | python3 -c '
import sys
first, rows_path, header = int(sys.argv[1]), sys.argv[2], sys.argv[3]
rows = sys.stdin.read().split("\n")
rows += [""] * (25 - len(rows))
scale = "|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|"
problems = []
def expect(what, actual, expected):
    if actual != expected:
        problems.append("%s: expected %r, got %r" % (what, expected, actual))
expect("row 1", rows[0], "=" * 72)
expect("row 2", rows[1], " " * 23 + "DIURNAL SKYCALC/LUF CHART")
expect("row 3", rows[2], "=" * 72)
for number, text in enumerate(header.split("|"), start=4):
    if text and not rows[number - 1].startswith(text):
        expect("row %d" % number, rows[number - 1], text + "...")
expect("row 8", rows[7], "(MEGAHERTZ)")
expect("row 9", rows[8], "LUF  MUF UTC" + " " * 13 + "5         10        15        20        25        30")
expect("row 10", rows[9], "======== ===   " + scale)
expect("row 23", rows[22], " " * 15 + scale)
expect("row 24", rows[23], "Press <RETURN> to continue.")
def roundings(text):
    # The whole numbers a value shown with one decimal may round to: a shown 7.5 may stand
    # for 7.46 or 7.54.
    value = float(text)
    if text.endswith(".5"):
        return {int(value), int(value) + 1}
    return {int(value + 0.5)}
with open(rows_path, "a") as out:
    for index in range(12):
        hour = first + index
        row = rows[10 + index].ljust(80)
        luf, muf = row[0:4], row[4:9]
        expect("hour %d label" % hour, row[9:16], "  %-3d |" % hour)
        try:
            luf_value, muf_value = float(luf), float(muf)
        except ValueError:
            problems.append("hour %d: no LUF and MUF in %r" % (hour, row))
            continue
        out.write("%d %s %s\n" % (hour, luf.strip(), muf.strip()))
        bar = row[16:].rstrip()
        shown = [bar]
        if muf_value < luf_value:
            allowed = [" " * 17 + "<<< NO BANDS OPEN >>>"]
        else:
            allowed = []
            for low in roundings(luf):
                for high in roundings(muf if muf_value <= 30 else "30.0"):
                    if low == high:
                        allowed.append(" " * (2 * low - 1) + "+")
                    elif low < high:
                        allowed.append(" " * (2 * low - 1) + "*" * (2 * (high - low) + 1))
            if luf_value == muf_value:
                allowed.append(" " * 17 + "<<< NO BANDS OPEN >>>")
        if bar not in allowed:
            problems.append("hour %d: LUF %s MUF %s drawn as %r" % (hour, luf, muf, bar))
print("\n".join(problems))
' "$first" "$rows" "$header")"
  [[ -z "$problems" ]] || fail "$what: $problems"
}

# --- M, N: the diurnal chart of the current path, both pages --------------------------------

type_setting c D "07/27/88"
type_setting c T "1430"
wait_for_menu c "before M"
tmux_send c m
tmux_wait_for_row c 1 "CURRENT LOCATION SELECTION IS: LONDON, ENGLAND" 5 || fail "M: no current selection"
tmux_wait_for_row c 3 "MAKE NEW SELECTION <Y/N>?" 5 || fail "M: no question"
tmux_send c n
header="Date: 27 JUL 1988    JULIAN day: 209 |FROM: SAN ANTONIO, TX                     TO: LONDON, ENGLAND|Latitude: 29.37N  Longitude: 98.5W        Latitude: 51.5N  Longitude: .125W|AZIMUTH:"
london_rows="$TMUX_WORK/london.rows"
check_diurnal_page "M, N first page" 0 "$london_rows" "$header"
london_geometry="$(tmux_row c 7)"
tmux_send c Enter
tmux_wait_gone c "  11  |" 5 || fail "M, N: the first page stays after Enter"
check_diurnal_page "M, N second page" 12 "$london_rows" "$header"
tmux_send c Enter
wait_for_menu c "after the chart"
tmux_wait_for_row c 15 "$(framed_row "*  <T>ime of Day (UTC)        TIME:  1430")" 5 ||
  fail "the chart did not give the time back"
expect_equal "rows of the chart" "$(wc -l <"$london_rows")" 24

# --- O against the diurnal chart: open inside the band, closed above the MUF ---------------

# The hour with the widest band, so that a frequency in its middle is clear of both ends
# whatever the second decimal of the shown values.
read -r hour luf muf _ < <(awk '{print $0, $3 - $2}' "$london_rows" | sort -k4 -g -r | head -n 1)
inside="$(awk -v l="$luf" -v m="$muf" 'BEGIN {printf "%.1f", (l + m) / 2}')"
above="$(awk -v m="$muf" 'BEGIN {printf "%.1f", m + 1.5}')"
type_setting c T "$(printf '%02d30' "$hour")"
azimuth="$(sed -n 's/^AZIMUTH: *\([0-9]*\) degrees.*/\1/p' <<<"$london_geometry")"
distance="$(sed -n 's/.*DISTANCE: *\([0-9]*\) Nautical miles.*/\1/p' <<<"$london_geometry")"
[[ -n "$azimuth" && -n "$distance" ]] || fail "no azimuth and distance in: $london_geometry"

for frequency in "$inside" "$above"; do
  what="O at $(printf '%02d30' "$hour") and $frequency MHz (band $luf to $muf)"
  type_setting c C "$frequency"
  tmux_send c o
  tmux_wait_for c "Press <RETURN> to continue." 5 || fail "$what: no wait"
  expect_equal "$what: title" "$(tmux_row c 2)" "                       PATH OPENINGS CHART"
  [[ "$(tmux_row c 5)" == "Time: $(printf '%02d30' "$hour")UTC    Frequency used: "*" MHz" ]] ||
    fail "$what: time row: $(tmux_row c 5)"
  expect_equal "$what: home row" "$(tmux_row c 7)" \
    "FROM: SAN ANTONIO, TX              Latitude: 29.37N  Longitude: 98.5W"
  if [[ "$frequency" == "$inside" ]]; then
    expect_equal "$what: path row" "$(tmux_row c 9)" \
      "$(printf '%-44s%-15s%s' "PATH open to LONDON, ENGLAND" "AZIM.  $azimuth" "DIST. (NM)  $distance")"
  else
    expect_equal "$what: path row" "$(tmux_row c 9)" "PATH closed to  LONDON, ENGLAND"
  fi
  expect_equal "$what: one path only" "$(tmux_row c 10)" ""
  tmux_send c Enter
  wait_for_menu c "$what"
done

# --- M, Y: a pick from the second page of the cities table ---------------------------------

city() { tr -d '\r' <"$data/CTYFL200.DAT" | sed -n "${1}p" | cut -c1-30 | sed 's/ *$//'; }
tmux_send c M
tmux_wait_for c "MAKE NEW SELECTION <Y/N>?" 5 || fail "M: no question"
tmux_send c y
tmux_wait_for c "<Q>uit Selections" 5 || fail "M, Y: no path options screen"
tmux_send c O
tmux_wait_for c "<K>EEP OLD FILE" 5 || fail "O: no table menu"
tmux_send c c
tmux_wait_for c "FILE: CTYFL.DAT" 5 || fail "O, C: the cities table was not chosen"
expect_equal "cities, first page" "$(tmux_row c 4)" "A             SAN ANTONIO, TX to $(city 1)"
tmux_send c n
tmux_wait_for_row c 4 "A             SAN ANTONIO, TX to $(city 13)" 5 || fail "N: no second page"
expect_equal "cities, second page, L" "$(tmux_row c 15)" "L             SAN ANTONIO, TX to $(city 24)"
picked="$(city 15)"
tmux_send c c
check_diurnal_page "M, Y, C first page" 0 /dev/null "|FROM: SAN ANTONIO, TX                     TO: $picked"
picked_page="$(tmux_capture c)"
tmux_send c Enter
tmux_wait_gone c "  11  |" 5 || fail "M, Y, C: the first page stays"
tmux_send c Enter
wait_for_menu c "after the pick"
tmux_wait_for_row c 16 "$(framed_row "*  <M>UF/LUF Diurnal Chart    NOW: $picked")" 5 ||
  fail "the pick is not the current selection"
tmux_send c m
tmux_wait_for_row c 1 "CURRENT LOCATION SELECTION IS: $picked" 5 || fail "M: not the picked place"
tmux_send c N
tmux_wait_for c "Press <RETURN> to continue." 5 || fail "M, N after the pick: no chart"
expect_equal "M, N shows the picked path's chart again" "$(tmux_capture c)" "$picked_page"
tmux_send c Enter
tmux_wait_gone c "  11  |" 5 || fail "the first page stays"
tmux_send c Enter
wait_for_menu c "after M, N"

# --- P on the path options screen: a typed path, kept for M, N -----------------------------

tmux_send c p
tmux_wait_for c "<P>oint-To-Point MUF/LUF" 5 || fail "P: no path options screen"
tmux_send c P
answer c "Enter transmitter latitude <30N>: ?" "40N"
answer c "Enter transmitter longitude <100W>: ?" "0W"
# 91S is refused without a message; x95N gets through to the range check, which has one.
answer c "Enter receiver latitude <30S> ?" "91S"
answer c "Enter receiver latitude <30S> ?" "x95N"
tmux_wait_for c "*** INVALID VALUE ***" 5 || fail "x95N: no range message"
answer c "MUST BE IN THE RANGE (-90, 90) - try again!" "10S"
expect_equal "receiver latitude prompts" \
  "$(tmux_capture c | grep -c '^Enter receiver latitude <30S> ?')" 3
answer c "Enter receiver longitude <100E> ?" "10E"
typed="|FROM: Point-to-Point                      TO: Point-to-Point|Latitude: 40N  Longitude: 0W              Latitude: 10S  Longitude: 10E|AZIMUTH:"
check_diurnal_page "point-to-point first page" 0 /dev/null "$typed"
tmux_send c Enter
tmux_wait_gone c "  11  |" 5 || fail "point-to-point: the first page stays"
tmux_send c Enter
wait_for_menu c "after the point-to-point chart"
tmux_wait_for_row c 16 "$(framed_row "*  <M>UF/LUF Diurnal Chart    NOW: Point-to-Point")" 5 ||
  fail "the typed receiver is not the current selection"
tmux_send c m
tmux_wait_for c "MAKE NEW SELECTION <Y/N>?" 5 || fail "M: no question"
tmux_send c n
check_diurnal_page "M, N after the typed path" 0 /dev/null "$typed"
tmux_send c Enter
tmux_wait_gone c "  11  |" 5 || fail "the first page stays"
check_diurnal_page "M, N after the typed path, second page" 12 /dev/null "$typed"
tmux_send c Enter
wait_for_menu c "the end"

tmux_send c Q
expect_equal "Q: exit status" "$(tmux_exit_status c)" 0
check_given_back c "Q after the charts"
expect_data_unchanged "$dir" "charts"
tmux_kill c

e2e_finish "charts end-to-end"
