#!/usr/bin/env bash
# The built wavco against the built wavcopre in a real 80x25 terminal, on the shipped data: the
# diurnal chart of the default path (home to LONDON, ENGLAND) on a typed date, time, sunspot
# number and frequency, and wavco's chart of the same path with the same values as options,
# hour by hour in the digits both show; the header's day of the year, flux, sunspot number,
# azimuth and distance against wavco's JSON; then the path openings chart at a frequency that
# opens the path and one that closes it, against wavco's openings verdict, azimuth and
# distance.
# Usage: wavco_agreement_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data PATH-TO-wavco

source "$(dirname "$0")/e2e_lib.sh"
wavco="$(realpath -m "$4")"
if ! command -v python3 >/dev/null 2>&1; then
  echo "SKIP: python3 is not installed"
  exit 77
fi

dir="$(e2e_directory wavco_agreement)"
options=(--data "$dir" --date 2026-12-22 --time 14:30 --ssn 100)
london="51.5,-0.125"  # the sample configuration's default location, east positive
run_program c "$dir" "$wavcopre"
wait_for_menu c "start"
type_setting c D "12/22/26"
type_setting c T "1430"
type_setting c S "100"
type_setting c C "14.1"

# The chart's rows, "hour LUF MUF" as the screen shows them, and its header rows.
screen_rows="$TMUX_WORK/wavcopre.rows"
: >"$screen_rows"
read_page() {
  tmux_wait_for c "Press <RETURN> to continue." 10 || { fail "$1: no wait"; return; }
  tmux_capture c >"$TMUX_WORK/page"
  python3 - "$TMUX_WORK/page" >>"$screen_rows" <<'PY'
import re, sys
for row in open(sys.argv[1]).read().split("\n"):
    match = re.match(r"^(.{4})(.{5})  (\d+) +\|", row)
    if match:
        print(match.group(3), match.group(1).strip(), match.group(2).strip())
PY
}
tmux_send c m
tmux_wait_for c "MAKE NEW SELECTION <Y/N>?" 5 || fail "M: no question"
tmux_send c n
read_page "first page"
date_row="$(tmux_row c 4)"
geometry_row="$(tmux_row c 7)"
tmux_send c Enter
tmux_wait_gone c "  11  |" 5 || fail "the first page stays after Enter"
read_page "second page"
tmux_send c Enter
wait_for_menu c "after the chart"
expect_equal "rows of the chart" "$(wc -l <"$screen_rows")" 24

wavco_rows="$TMUX_WORK/wavco.rows"
"$wavco" chart "$london" "${options[@]}" --freq 14.1 |
  sed -n 's/^[ >]\([0-9][0-9]\) *\([0-9.]*\) *\([0-9.]*\)  .*/\1 \2 \3/p' |
  sed 's/^0\([0-9]\)/\1/' >"$wavco_rows"
if ! diff "$screen_rows" "$wavco_rows" >"$TMUX_WORK/rows.diff"; then
  fail "wavco chart differs from the diurnal chart: $(cat "$TMUX_WORK/rows.diff")"
fi

"$wavco" chart "$london" "${options[@]}" --freq 14.1 --format json >"$TMUX_WORK/chart.json" ||
  fail "wavco chart --format json failed"
problems="$(python3 - "$TMUX_WORK/chart.json" "$date_row" "$geometry_row" <<'PY'
import json, re, sys
chart = json.load(open(sys.argv[1]))
date_row, geometry_row = sys.argv[2], sys.argv[3]
shown = re.search(r"JULIAN day:\s*(\S+)\s+Flux:\s*(\S+)\s+SSN:\s*(\S+)", date_row)
geometry = re.search(r"AZIMUTH:\s*(\S+) degrees\s+DISTANCE:\s*(\S+) Nautical miles", geometry_row)
if not shown or not geometry:
    print("no header numbers in %r, %r" % (date_row, geometry_row))
    sys.exit()
settings = chart["settings"]
for what, text, value in [("day of the year", shown.group(1), settings["day_of_year"]),
                          ("flux", shown.group(2), settings["solar_flux"]),
                          ("sunspot number", shown.group(3), settings["sunspot_number"]),
                          ("azimuth", geometry.group(1), chart["azimuth_deg"]),
                          ("distance", geometry.group(2), chart["distance_nm"])]:
    if float(text) != value:
        print("%s: the chart shows %s, wavco gives %s" % (what, text, value))
PY
)"
[[ -z "$problems" ]] || fail "$problems"

# The openings chart in the middle of wavco's usable band and above its MUF, so that both
# verdicts are seen.
band="$("$wavco" openings "$london" "${options[@]}" --format csv | python3 -c '
import csv, sys
path = list(csv.DictReader(sys.stdin))[0]
low, high = float(path["luf_mhz"]), float(path["muf_mhz"])
if high - low > 1 and high < 45:
    print("%.1f %.1f" % ((low + high) / 2, high + 2))')"
for frequency in $band; do
  what="O at $frequency MHz"
  type_setting c C "$frequency"
  tmux_send c o
  tmux_wait_for c "Press <RETURN> to continue." 5 || fail "$what: no wait"
  shown="$(tmux_row c 9)"
  tmux_send c Enter
  wait_for_menu c "$what"
  expected="$("$wavco" openings "$london" "${options[@]}" --freq "$frequency" --format csv |
    python3 -c '
import csv, sys
path = list(csv.DictReader(sys.stdin))[0]
if path["open"] == "true":
    print("%-44s%-15s%s" % ("PATH open to LONDON, ENGLAND", "AZIM.  " + path["azimuth_deg"],
                            "DIST. (NM)  " + path["distance_nm"]))
else:
    print("PATH closed to  LONDON, ENGLAND")')"
  expect_equal "$what" "$shown" "$expected"
done
[[ -n "$band" ]] || fail "no usable band at 14:30 to check both verdicts"

tmux_send c q
check_given_back c "quit"
e2e_finish wavco_agreement
