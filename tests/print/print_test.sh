#!/usr/bin/env bash
# The charts on paper, through a real print spooler. wavcopre runs under tmux with printer output
# on against a cupsd of the test's own, whose queues write each job to a file:
#   - on a raw queue (a line printer) the diurnal chart (M, N) and the path openings chart of 12
#     paths (P, A to L, O) arrive as two jobs, each a 66-line page of CR LF lines of at most 80
#     characters, laid out as the charts print them, and byte for byte the pages
#     print_expected_pages renders from the same keys on the recording printer;
#   - on a queue with the driver of cups-filters' generic PDF printer, on Letter, A4 and
#     Legal, each chart is one sheet with all its lines in their columns and its ink inside
#     margins of at least a quarter of an inch; a full page of 66 lines of 80 characters,
#     printed with the options the program chose, fits the same way; the paper and lines per
#     inch set with lpoptions stand;
#   - with no print server, no default printer, or a queue that refuses jobs, the chart stops
#     the program with its report, a non-zero status and the terminal given back.
# Usage: print_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data PATH-TO-print_expected_pages

here="$(dirname "$0")"
source "$here/../e2e/e2e_lib.sh"
expected_pages="$(realpath "$4")"
source "$here/private_cupsd.sh"
trap 'cupsd_stop; tmux_cleanup' EXIT

# wavcopre in a new session as a client of the private server (or of another socket), its
# standard error to $TMUX_WORK/SESSION.report.
start_client() {
  local session="$1" server="$2" client="$TMUX_WORK/$1.client"
  cat >"$client" <<CLIENT
#!/bin/sh
exec env -u PRINTER -u LPDEST CUPS_SERVER='$server' CUPS_SERVERROOT='$CUPSD_DIR/client' \
  HOME='$CUPSD_DIR/home' "\$@" 2>'$TMUX_WORK/$session.report'
CLIENT
  chmod +x "$client"
  run_program "$session" "$(e2e_directory "$session")" "$wavcopre" "$client"
}

report_of() {
  cat "$TMUX_WORK/$1.report"
}

# The job files, without the options beside them.
job_count() {
  find "$CUPSD_OUT" -maxdepth 1 -name 'job-*' ! -name '*.options' | wc -l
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
  local session="$1"
  tmux_wait_for "$session" "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || return 1
  tmux_send "$session" h
  tmux_wait_for "$session" "PRINTER: ON" || return 1
  tmux_send "$session" M
  tmux_wait_for "$session" "MAKE NEW SELECTION <Y/N>?" || return 1
  tmux_send "$session" N
}

# A chart that cannot be printed: the report, a non-zero status, the terminal given back, and
# nothing printed.
expect_stop() {
  local session="$1" server="$2" expected="$3" jobs_before status
  jobs_before="$(job_count)"
  start_client "$session" "$server"
  if ! start_printing_diurnal_chart "$session"; then
    fail "$session: no chart started"
    tmux_kill "$session"
    return
  fi
  status="$(tmux_exit_status "$session")"
  [[ -n "$status" && "$status" != "0" ]] || fail "$session: exit status \"$status\""
  # shellcheck disable=SC2053
  [[ "$(report_of "$session")" == $expected ]] ||
    fail "$session: report \"$(report_of "$session")\""
  check_given_back "$session" "$session"
  [[ "$(job_count)" == "$jobs_before" ]] || fail "$session: something was printed"
  tmux_kill "$session"
}

# --- No print server: start-up needs none, the first chart stops ---------------------------

missing="$CUPSD_DIR/missing.sock"
expect_stop unreachable "$missing" \
  "wavcopre: Printer not ready: the print server cannot be reached ($missing: *)"

if ! command -v cupsd >/dev/null 2>&1 || ! command -v lpadmin >/dev/null 2>&1; then
  ((e2e_failures > 0)) && exit 1
  echo "SKIP: cupsd or lpadmin is not installed"
  exit 77
fi
cupsd_start || exit 1
cupsd_add_queue wavco || { fail "lpadmin could not add the queue"; exit 1; }

# --- A server without a default printer ------------------------------------------------------

expect_stop nodefault "$CUPSD_SOCKET" \
  "wavcopre: Printer not ready: no default printer is set (see lpstat -d / lpoptions -d)"

# --- Two charts, two jobs --------------------------------------------------------------------

# In SESSION: H, M and N, then P with picks A to L (the 12 places of the first programmed path
# file), O and Enter, then Q. The jobs are FIRST and the one after it; each is looked for while
# the program goes on: it is complete when its chart ends.
print_two_charts() {
  local session="$1" first="$2"
  start_printing_diurnal_chart "$session" || return 1
  if ! wait_for_file "$CUPSD_OUT/job-$first"; then
    echo "the diurnal chart did not arrive" >&2
    return 1
  fi
  tmux_wait_for "$session" "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || return 1
  tmux_send "$session" P
  tmux_wait_for "$session" "PATH OPTIONS" || return 1
  local picks=(A B C D E F G H I J K L) index
  for index in "${!picks[@]}"; do
    tmux_send "$session" "${picks[$index]}"
    if ((index < 11)); then
      tmux_wait_for_row "$session" 2 \
        "       PATH OPTIONS      FILE: PGMFL1.DAT     SELECTIONS MADE:   $((index + 1))" 5 ||
        return 1
    fi
  done
  tmux_wait_for "$session" "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || return 1
  tmux_send "$session" O
  tmux_wait_for "$session" "Press <RETURN> to continue." || return 1
  if ! wait_for_file "$CUPSD_OUT/job-$((first + 1))"; then
    echo "the path openings chart did not arrive" >&2
    return 1
  fi
  tmux_send "$session" Enter
  tmux_wait_for "$session" "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" || return 1
  tmux_send "$session" Q
  local status
  status="$(tmux_exit_status "$session")"
  [[ "$status" == "0" ]] || { echo "exit status \"$status\"" >&2; return 1; }
  check_given_back "$session" "$session"
  return 0
}

# Runs print_two_charts in a new session on the default queue; the jobs must be FIRST and the
# one after it, and no more.
print_two_charts_on_default_queue() {
  local session="$1" first="$2"
  start_client "$session" "$CUPSD_SOCKET"
  if ! print_two_charts "$session" "$first"; then
    fail "$session: printing two charts; the program reported: $(report_of "$session")"
    cupsd_log
    e2e_finish print
  fi
  tmux_kill "$session"
  sleep 0.5
  [[ "$(job_count)" == $((first + 1)) ]] || fail "$session: $(job_count) jobs in all"
}

cupsd_client lpadmin -d wavco || fail "lpadmin could not set the default"
print_two_charts_on_default_queue printing 1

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
expect_equal "diurnal 1" "${diurnal[0]}" "$equals"
expect_equal "diurnal 2" "${diurnal[1]}" "$(printf '%23s' '')DIURNAL SKYCALC/LUF CHART"
expect_equal "diurnal 3" "${diurnal[2]}" "$equals"
expect_equal "diurnal 4" "${diurnal[3]}" ""
[[ "${diurnal[4]}" == "$date_line"* ]] ||
  fail "diurnal 5: \"${diurnal[4]}\", expected \"$date_line...\""
expect_equal "diurnal 6" "${diurnal[5]}" ""
expect_equal "diurnal 7" "${diurnal[6]}" \
  "$(printf '%-42s' 'FROM: SAN ANTONIO, TX    ')TO: LONDON, ENGLAND"
[[ "${diurnal[7]}" == Latitude:* ]] || fail "diurnal 8: \"${diurnal[7]}\""
[[ "${diurnal[8]}" =~ ^AZIMUTH:\ [0-9]+\ degrees\ +DISTANCE:\ [0-9.]+\ Nautical\ miles$ ]] ||
  fail "diurnal 9: \"${diurnal[8]}\""
expect_equal "diurnal 10" "${diurnal[9]}" ""
expect_equal "diurnal 11" "${diurnal[10]}" "(MEGAHERTZ)"
expect_equal "diurnal 12" "${diurnal[11]}" "$(scale_labels 'LUF   MUF UTC')"
expect_equal "diurnal 13" "${diurnal[12]}" "========= ===  $header_scale"
# LUF "##.#", MUF "  ##.#", the hour plainly at column 12, the scale's edge at 16, then the
# band, a single "+" or the closed band's notice.
row_pattern='^[ 1-9][0-9]\.[0-9]  [ 1-9][0-9]\.[0-9] (.{5}) *(\*+|\+|<<< NO BANDS OPEN >>>)$'
for hour in {0..23}; do
  row="${diurnal[$((13 + hour))]}"
  [[ "$row" =~ $row_pattern && "${BASH_REMATCH[1]}" == "$(printf ' %-2s |' "$hour")" ]] ||
    fail "diurnal row for hour $hour: \"$row\""
done
expect_equal "diurnal 38" "${diurnal[37]}" "$(printf '%15s' '')$closing_scale"
expect_equal "diurnal 39" "${diurnal[38]}" "$(scale_labels '') "
for index in {39..65}; do
  expect_equal "diurnal $((index + 1))" "${diurnal[$index]}" " "
done

openings=()
read_page "$CUPSD_OUT/job-2" openings
expect_equal "openings 1" "${openings[0]}" "$equals"
expect_equal "openings 2" "${openings[1]}" "$(printf '%23s' '')PATH OPENINGS CHART"
expect_equal "openings 3" "${openings[2]}" "$equals"
expect_equal "openings 4" "${openings[3]}" ""
[[ "${openings[4]}" == "$date_line"* ]] || fail "openings 5: \"${openings[4]}\""
expect_equal "openings 6" "${openings[5]}" "Time: 0001UTC    Frequency used:  4.030 MHz"
expect_equal "openings 7" "${openings[6]}" ""
[[ "${openings[7]}" == "FROM: SAN ANTONIO, TX              Latitude:"* ]] ||
  fail "openings 8: \"${openings[7]}\""
expect_equal "openings 9" "${openings[8]}" ""
# The twelve places of the first programmed path file, names padded to 30 characters.
mapfile -t places < <(head -n 12 "$data/PGMFL1.DAT" | tr -d '\r' | cut -c1-30)
for index in {0..11}; do
  name="$(printf '%-30s' "${places[$index]}")"
  row="${openings[$((9 + 2 * index))]}"
  if [[ "$row" == "PATH open to $name"* ]]; then
    [[ "${row:44:7}" == " AZIM. " && "${row:61:11}" == "DIST. (NM) " ]] ||
      fail "open path ${places[$index]}: \"$row\""
  else
    expect_equal "path ${places[$index]}" "$row" "PATH closed to  $name"
  fi
  expect_equal "line after path ${places[$index]}" "${openings[$((10 + 2 * index))]}" ""
done
for index in {33..65}; do
  expect_equal "openings $((index + 1))" "${openings[$index]}" " "
done

# --- Byte for byte the pages of the recording printer ----------------------------------------

expect_dir="$(e2e_directory expected)"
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

# --- One sheet each on a printer whose driver lays the text out --------------------------------

pdf_ppd=""
for candidate in /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd \
  /usr/share/cups/model/Generic-PDF_Printer-PDF.ppd; do
  [[ -f "$candidate" ]] && pdf_ppd="$candidate" && break
done
if [[ -z "$pdf_ppd" || ! -x /usr/lib/cups/filter/texttopdf ]] ||
  ! command -v pdfinfo >/dev/null 2>&1 || ! command -v python3 >/dev/null 2>&1; then
  ((e2e_failures > 0)) && e2e_finish print
  echo "SKIP: the generic PDF printer (cups-filters), poppler-utils or python3 is missing"
  exit 77
fi
cupsd_add_queue sheet "$pdf_ppd" || fail "lpadmin could not add the PDF printer"
cupsd_client lpadmin -d sheet || fail "lpadmin could not set the default"
# The sheets are rendered as PNG files here, to look at: WAVCO_PRINT_PAGES names a directory
# that keeps them after the test.
pages="${WAVCO_PRINT_PAGES:-$TMUX_WORK/pages}"
mkdir -p "$pages"

# Job JOB against the page it was made from, on a sheet of WIDTH x LENGTH points.
check_sheet() {
  local what="$1" job="$2" page="$3" width="$4" length="$5" faults
  faults="$(python3 "$here/sheet_check.py" "$CUPSD_OUT/job-$job" "$page" \
    "$CUPSD_OUT/job-$job.options" "$width" "$length" "$pages/$what.png")" ||
    fail "$what: $faults"
}

# A full page: 66 lines of 80 characters, its line number first and "|" last, the printable
# characters of ASCII between them, shifted by one from each line to the next.
python3 -c '
for line in range(1, 67):
    middle = "".join(chr(33 + (line + column) % 94) for column in range(77))
    print("%02d%s|" % (line, middle), end="\r\n")' >"$pages/full"

# The layout options the program chose for a job.
layout_options() {
  grep -oE '(^| )(lpi|cpi|page-(left|right|top|bottom))=[^ ]+' "$CUPSD_OUT/job-$1.options" |
    sed 's/^ //'
}

next_job=3
for paper in Letter:612:792 A4:595.28:841.89 Legal:612:1008; do
  IFS=: read -r media width length <<<"$paper"
  cupsd_client lpadmin -p sheet -o PageSize="$media" || fail "$media: lpadmin could not set it"
  print_two_charts_on_default_queue "sheet-$media" "$next_job"
  check_sheet "$media-diurnal" "$next_job" "$expect_dir/pages/page-1" "$width" "$length"
  check_sheet "$media-openings" "$((next_job + 1))" "$expect_dir/pages/page-2" "$width" "$length"
  # The full page, through lp with the options the program sent with its diurnal chart.
  mapfile -t options < <(layout_options "$next_job")
  ((${#options[@]} == 6)) || fail "$media: the layout options sent: ${options[*]}"
  full_job=$((next_job + 2))
  cupsd_client lp -d sheet "${options[@]/#/-o}" "$pages/full" >/dev/null || fail "$media: lp failed"
  wait_for_file "$CUPSD_OUT/job-$full_job" || fail "$media: the full page did not arrive"
  check_sheet "$media-full" "$full_job" "$pages/full" "$width" "$length"
  next_job=$((full_job + 1))
done

# The options the user set stand: lines per inch and the paper from lpoptions, on a queue
# whose own paper is Letter; the rest is the program's, laid out for A4.
cupsd_client lpadmin -p sheet -o PageSize=Letter || fail "Letter: lpadmin could not set it"
cupsd_client lpoptions -p sheet -o lpi=8 -o media=A4 >/dev/null || fail "lpoptions failed"
print_two_charts_on_default_queue user-lpi "$next_job"
sent="$(layout_options "$next_job" | tr '\n' ' ')"
[[ "$sent" == *"lpi=8 "* && "$sent" != *"lpi=6"* && "$sent" == *"cpi="* ]] ||
  fail "user-lpi: the layout options sent: $sent"
check_sheet user-lpi "$next_job" "$expect_dir/pages/page-1" 595.28 841.89

# --- A queue that refuses jobs ----------------------------------------------------------------

cupsd_client cupsreject sheet || fail "cupsreject failed"
expect_stop refused "$CUPSD_SOCKET" \
  "wavcopre: Printer not ready: the print job was refused: *not accepting jobs*"

((e2e_failures > 0)) && cupsd_log
e2e_finish print
