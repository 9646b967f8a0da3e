#!/usr/bin/env bash
# The charts on paper, through a real print spooler. wavcopre runs under tmux with printer output
# on against a cupsd of the test's own; its default queue writes each job to a file:
#   - the diurnal chart (M, N) and the path openings chart of 12 paths (P, A to L, O) arrive as
#     two jobs, each a 66-line page of CR LF lines of at most 80 characters, laid out as the
#     charts print them, and byte for byte the pages print_expected_pages renders from the same
#     keys on the recording printer;
#   - with no print server, no default printer, or a queue that refuses jobs, the chart stops
#     the program with its report, a non-zero status and the terminal given back.
# Usage: print_test.sh PATH-TO-wavcopre PATH-TO-print_expected_pages PATH-TO-data

set -u

wavcopre="$(realpath "$1")"
expected_pages="$(realpath "$2")"
data="$(realpath "$3")"
here="$(dirname "$0")"
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
source "$here/../e2e/tmux_lib.sh"
source "$here/private_cupsd.sh"
trap 'cupsd_stop; tmux_cleanup' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The program as a client of the private server (or of another socket), its report to a file,
# then the terminal's echo and line-editing flags as the shell finds them.
program_command() {
  local server="$1" report="$2"
  printf '%s' "env -u PRINTER -u LPDEST CUPS_SERVER='$server' CUPS_SERVERROOT='$CUPSD_DIR/client'"
  printf '%s' " HOME='$CUPSD_DIR/home' '$wavcopre' 2>'$report'; status=\$?; "
  printf '%s' "printf 'TTY:'; stty -a | tr -s ' ;' '\\n\\n' | grep -xE -- '-?(echo|icanon)' | sort | tr '\\n' ' '; "
  printf '%s' "echo; exit \$status"
}

new_work_dir() {
  local dir="$TMUX_WORK/$1"
  mkdir -p "$dir"
  cp "$data"/*.DAT "$data"/WAVCOPRE.CFG "$dir"/
  echo "$dir"
}

job_count() {
  find "$CUPSD_OUT" -maxdepth 1 -name 'job-*' | wc -l
}

wait_for_file() {
  local path="$1" tries=$((${2:-10} * 20))
  while ((tries-- > 0)); do
    [[ -f "$path" ]] && return 0
    sleep 0.05
  done
  return 1
}

# H, then M and N at the "MAKE NEW SELECTION" question: the diurnal chart is printed at once.
start_printing_diurnal_chart() {
  local name="$1"
  tmux_wait_for "$name" "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || return 1
  tmux_send "$name" h
  tmux_wait_for "$name" "PRINTER: ON" || return 1
  tmux_send "$name" M
  tmux_wait_for "$name" "MAKE NEW SELECTION <Y/N>?" || return 1
  tmux_send "$name" N
}

# A chart that cannot be printed: the report, a non-zero status, the terminal given back, and
# nothing printed.
expect_stop() {
  local name="$1" server="$2" expected="$3"
  local report="$TMUX_WORK/$name.report" jobs_before
  jobs_before="$(job_count)"
  tmux_start "$name" "$(new_work_dir "$name")" "$(program_command "$server" "$report")"
  if ! start_printing_diurnal_chart "$name"; then
    fail "$name: no chart started"
    tmux_kill "$name"
    return
  fi
  local status
  status="$(tmux_exit_status "$name")"
  [[ -n "$status" && "$status" != "0" ]] || fail "$name: exit status \"$status\""
  # shellcheck disable=SC2053
  [[ "$(cat "$report")" == $expected ]] || fail "$name: report \"$(cat "$report")\""
  tmux_wait_for "$name" "TTY:echo icanon" || fail "$name: terminal not restored"
  tmux_capture "$name" | grep -qF "DIURNAL SKYCALC" && fail "$name: the chart stays on the screen"
  [[ "$(job_count)" == "$jobs_before" ]] || fail "$name: something was printed"
  tmux_kill "$name"
}

# --- No print server: start-up needs none, the first chart stops ---------------------------

missing="$CUPSD_DIR/missing.sock"
expect_stop unreachable "$missing" \
  "wavcopre: Printer not ready: the print server cannot be reached ($missing: *)"

if ! command -v cupsd >/dev/null 2>&1 || ! command -v lpadmin >/dev/null 2>&1; then
  ((failures > 0)) && exit 1
  echo "SKIP: cupsd or lpadmin is not installed"
  exit 77
fi
cupsd_start || exit 1
cupsd_add_queue wavco || { fail "lpadmin could not add the queue"; exit 1; }

# --- A server without a default printer ------------------------------------------------------

expect_stop nodefault "$CUPSD_SOCKET" \
  "wavcopre: Printer not ready: no default printer is set (see lpstat -d / lpoptions -d)"

# --- Two charts, two jobs --------------------------------------------------------------------

# H, M and N, then P with picks A to L (the 12 places of the first programmed path file), O and
# Enter, then Q. Each job is looked for while the program goes on: it is complete when its
# chart ends.
print_two_charts() {
  start_printing_diurnal_chart printing || return 1
  if ! wait_for_file "$CUPSD_OUT/job-1"; then
    echo "the diurnal chart did not arrive" >&2
    return 1
  fi
  tmux_wait_for printing "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || return 1
  tmux_send printing P
  tmux_wait_for printing "PATH OPTIONS" || return 1
  local picks=(A B C D E F G H I J K L) index
  for index in "${!picks[@]}"; do
    tmux_send printing "${picks[$index]}"
    if ((index < 11)); then
      tmux_wait_for_row printing 2 \
        "       PATH OPTIONS      FILE: PGMFL1.DAT     SELECTIONS MADE:   $((index + 1))" 5 ||
        return 1
    fi
  done
  tmux_wait_for printing "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || return 1
  tmux_send printing O
  tmux_wait_for printing "Press <RETURN> to continue." || return 1
  if ! wait_for_file "$CUPSD_OUT/job-2"; then
    echo "the path openings chart did not arrive" >&2
    return 1
  fi
  tmux_send printing Enter
  tmux_wait_for printing "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || return 1
  tmux_send printing Q
  local status
  status="$(tmux_exit_status printing)"
  [[ "$status" == "0" ]] || { echo "exit status \"$status\"" >&2; return 1; }
}

cupsd_client lpadmin -d wavco || fail "lpadmin could not set the default"
tmux_start printing "$(new_work_dir printing)" \
  "$(program_command "$CUPSD_SOCKET" "$TMUX_WORK/printing.report")"
if ! print_two_charts; then
  fail "printing two charts; the program reported: $(cat "$TMUX_WORK/printing.report")"
  cupsd_log
  exit 1
fi
tmux_kill printing
sleep 0.5
[[ "$(job_count)" == 2 ]] || fail "$(job_count) jobs arrived for two charts"

# --- The pages laid out as the charts print them -----------------------------------------------

# The lines of a job file without their CR LF, into the array named by $2; fails unless every
# line ends with CR LF and has at most 80 characters.
read_page() {
  local file="$1" line
  local -n lines="$2"
  lines=()
  if [[ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" != '\r\n' ]]; then
    fail "$file: does not end with CR LF"
  fi
  while IFS= read -r line; do
    [[ "$line" == *$'\r' ]] || fail "$file: a line without CR LF: \"$line\""
    line="${line%$'\r'}"
    ((${#line} <= 80)) || fail "$file: a line of ${#line} characters"
    lines+=("$line")
  done <"$file"
  ((${#lines[@]} == 66)) || fail "$file: ${#lines[@]} lines, not 66"
}

expect_line() {
  local what="$1" actual="$2" expected="$3"
  [[ "$actual" == "$expected" ]] || fail "$what: \"$actual\", expected \"$expected\""
}

# The six scale labels 5 to 30 at columns 2f + 15, after the text given.
scale_labels() {
  local text="$1" f
  for f in 5 10 15 20 25 30; do
    text="$(printf '%-*s' $((2 * f + 14)) "$text") $f "
  done
  printf '%s' "$text"
}

equals="$(printf '=%.0s' {1..72})"
header_scale="|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|"
closing_scale="|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=!"
# The day, the two-digit year and the day of the year in the plain number form.
read -r day month year day_of_year < <(LC_ALL=C date '+%d %b %y %j')
date_line="Date: $((10#$day)) ${month^^} $((10#$year))    JULIAN day: $((10#$day_of_year)) "

diurnal=()
read_page "$CUPSD_OUT/job-1" diurnal
expect_line "diurnal 1" "${diurnal[0]}" "$equals"
expect_line "diurnal 2" "${diurnal[1]}" "$(printf '%23s' '')DIURNAL SKYCALC/LUF CHART"
expect_line "diurnal 3" "${diurnal[2]}" "$equals"
expect_line "diurnal 4" "${diurnal[3]}" ""
[[ "${diurnal[4]}" == "$date_line"* ]] ||
  fail "diurnal 5: \"${diurnal[4]}\", expected \"$date_line...\""
expect_line "diurnal 6" "${diurnal[5]}" ""
expect_line "diurnal 7" "${diurnal[6]}" \
  "$(printf '%-42s' 'FROM: SAN ANTONIO, TX    ')TO: LONDON, ENGLAND"
[[ "${diurnal[7]}" == Latitude:* ]] || fail "diurnal 8: \"${diurnal[7]}\""
[[ "${diurnal[8]}" =~ ^AZIMUTH:\ [0-9]+\ degrees\ +DISTANCE:\ [0-9.]+\ Nautical\ miles$ ]] ||
  fail "diurnal 9: \"${diurnal[8]}\""
expect_line "diurnal 10" "${diurnal[9]}" ""
expect_line "diurnal 11" "${diurnal[10]}" "(MEGAHERTZ)"
expect_line "diurnal 12" "${diurnal[11]}" "$(scale_labels 'LUF   MUF UTC')"
expect_line "diurnal 13" "${diurnal[12]}" "========= ===  $header_scale"
# LUF "##.#", MUF "  ##.#", the hour plainly at column 12, the scale's edge at 16, then the
# band, a single "+" or the closed band's notice.
row_pattern='^[ 1-9][0-9]\.[0-9]  [ 1-9][0-9]\.[0-9] (.{5}) *(\*+|\+|<<< NO BANDS OPEN >>>)$'
for hour in {0..23}; do
  row="${diurnal[$((13 + hour))]}"
  [[ "$row" =~ $row_pattern && "${BASH_REMATCH[1]}" == "$(printf ' %-2s |' "$hour")" ]] ||
    fail "diurnal row for hour $hour: \"$row\""
done
expect_line "diurnal 38" "${diurnal[37]}" "$(printf '%15s' '')$closing_scale"
expect_line "diurnal 39" "${diurnal[38]}" "$(scale_labels '') "
for index in {39..65}; do
  expect_line "diurnal $((index + 1))" "${diurnal[$index]}" " "
done

openings=()
read_page "$CUPSD_OUT/job-2" openings
expect_line "openings 1" "${openings[0]}" "$equals"
expect_line "openings 2" "${openings[1]}" "$(printf '%23s' '')PATH OPENINGS CHART"
expect_line "openings 3" "${openings[2]}" "$equals"
expect_line "openings 4" "${openings[3]}" ""
[[ "${openings[4]}" == "$date_line"* ]] || fail "openings 5: \"${openings[4]}\""
expect_line "openings 6" "${openings[5]}" "Time: 0001UTC    Frequency used:  4.030 MHz"
expect_line "openings 7" "${openings[6]}" ""
[[ "${openings[7]}" == "FROM: SAN ANTONIO, TX              Latitude:"* ]] ||
  fail "openings 8: \"${openings[7]}\""
expect_line "openings 9" "${openings[8]}" ""
# The twelve places of the first programmed path file, names padded to 30 characters.
mapfile -t places < <(head -n 12 "$data/PGMFL1.DAT" | tr -d '\r' | cut -c1-30)
for index in {0..11}; do
  name="$(printf '%-30s' "${places[$index]}")"
  row="${openings[$((9 + 2 * index))]}"
  if [[ "$row" == "PATH open to $name"* ]]; then
    [[ "${row:44:7}" == " AZIM. " && "${row:61:11}" == "DIST. (NM) " ]] ||
      fail "open path ${places[$index]}: \"$row\""
  else
    expect_line "path ${places[$index]}" "$row" "PATH closed to  $name"
  fi
  expect_line "line after path ${places[$index]}" "${openings[$((10 + 2 * index))]}" ""
done
for index in {33..65}; do
  expect_line "openings $((index + 1))" "${openings[$index]}" " "
done

# --- Byte for byte the pages of the recording printer ----------------------------------------

expect_dir="$(new_work_dir expected)"
mkdir -p "$expect_dir/pages"
if (cd "$expect_dir" && "$expected_pages" $'hMNPABCDEFGHIJKLO\r' "$expect_dir/pages"); then
  for job in 1 2; do
    cmp "$CUPSD_OUT/job-$job" "$expect_dir/pages/page-$job" ||
      fail "job $job differs from the recording printer's page"
  done
  [[ ! -e "$expect_dir/pages/page-3" ]] || fail "the recording printer has more than two pages"
else
  fail "print_expected_pages failed"
fi

# --- A queue that refuses jobs ----------------------------------------------------------------

cupsd_client cupsreject wavco || fail "cupsreject failed"
expect_stop refused "$CUPSD_SOCKET" \
  "wavcopre: Printer not ready: the print job was refused: *not accepting jobs*"

if ((failures > 0)); then
  echo "$failures failure(s); the print server's log ends:"
  cupsd_log
  exit 1
fi
echo "printing end-to-end: all checks passed"
