#!/usr/bin/env bash
# What may stand behind a file name, in a real 80x25 terminal: the configuration and each data
# table in turn replaced by a link to /dev/zero, a link to /dev/urandom, a FIFO without a
# writer, a FIFO that a writer keeps full, and a sparse file of 4 GiB of zeros; a configuration
# with a call sign of 10 MiB; and the configuration and the cities as 256 MiB without a
# separator. wavcopre (and wavcoset, for the configuration)
# ends each time within a few seconds in its first screen or in its fatal report naming the
# file, with a peak memory under 20 MiB and the terminal given back.
# Usage: bounded_reads_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data PATH-TO-peak_memory

source "$(dirname "$0")/e2e_lib.sh"

peak_memory="$(realpath -m "$4")"
limit_kb=20480
# The longest a program may take to reach its first screen or its report.
seconds=5

tables="CTYFL200.DAT NATFL200.DAT STSFL200.DAT PGMFL1.DAT PGMFL2.DAT PGMFL3.DAT PGMFL4.DAT"
tables+=" PGMFL5.DAT SUNSPOT.DAT"
kinds="zero urandom fifo fed_fifo sparse"

writer=""
# Puts KIND in place of FILE in DIR.
place() {
  local kind="$1" path="$2/$3"
  rm -f "$path"
  case "$kind" in
    zero) ln -s /dev/zero "$path" ;;
    urandom) ln -s /dev/urandom "$path" ;;
    fifo) mkfifo "$path" ;;
    fed_fifo)
      mkfifo "$path"
      # Held open for reading here too, so the writer never blocks at its open and the pipe is
      # full when the program opens it.
      exec 7<>"$path"
      yes "ENDLESS RECORD" >"$path" &
      writer=$!
      ;;
    sparse) truncate -s 4G "$path" ;;
    dense) head -c $((256 << 20)) /dev/zero | tr '\0' x >"$path" ;;
    call_sign)
      {
        printf '1,14,1\r\n"'
        head -c $((10 << 20)) /dev/zero | tr '\0' K
        printf '"\r\n"SAN ANTONIO, TX",29.375,98.5\r\n"LONDON, ENGLAND",51.5,.125\r\n'
        printf '0,0,0,0,0,0\r\n'
      } >"$path"
      ;;
  esac
}

stop_writer() {
  if [[ -n "$writer" ]]; then
    kill "$writer" 2>/dev/null
    wait "$writer" 2>/dev/null
    exec 7<&-
    writer=""
  fi
}

# Runs PROGRAM with KIND in place of FILE; EXPECTED is "screen" (the first screen shows, then
# the program is ended with its quit key) or the report it must end with.
number=0
slowest=0
try_case() {
  local program="$1" file="$2" kind="$3" expected="$4"
  local what="$program with $file as $kind" session dir start elapsed peak status
  number=$((number + 1))
  session="f$number"
  dir="$(e2e_directory "$session")"
  place "$kind" "$dir" "$file"
  start=$(date +%s%N)
  run_program "$session" "$dir" "${path_of[$program]}" "$peak_memory" "$TMUX_WORK/$session.peak"
  if [[ "$expected" == screen ]]; then
    if tmux_wait_for "$session" "${first_screen_of[$program]}" "$seconds" >/dev/null 2>&1; then
      elapsed=$((($(date +%s%N) - start) / 1000000))
      tmux_send "$session" "${quit_key_of[$program]}"
      status="$(tmux_exit_status "$session")"
      expect_equal "$what: exit status" "$status" 0
    else
      fail "$what: no first screen within $seconds s: $(tmux_capture "$session" | grep -v '^$')"
      elapsed=$((seconds * 1000))
    fi
  else
    if tmux_wait_for "$session" "EXIT=" "$seconds" >/dev/null 2>&1; then
      elapsed=$((($(date +%s%N) - start) / 1000000))
      # The report may wrap at the pane's edge.
      tmux_capture "$session" | tr -d '\n' | grep -qF "$program: $expected" ||
        fail "$what: no report \"$expected\": $(tmux_capture "$session" | grep -v '^$')"
      expect_equal "$what: exit status" "$(tmux_exit_status "$session")" 1
    else
      fail "$what: no end within $seconds s: $(tmux_capture "$session" | grep -v '^$')"
      elapsed=$((seconds * 1000))
    fi
  fi
  check_given_back "$session" "$what"
  peak="$(cat "$TMUX_WORK/$session.peak" 2>/dev/null)"
  if [[ -z "$peak" ]]; then
    fail "$what: no peak memory measured"
  elif ((peak >= limit_kb)); then
    fail "$what: peak memory $peak KiB, over $limit_kb KiB"
  fi
  ((elapsed > slowest)) && slowest=$elapsed
  echo "$what: ${elapsed} ms, peak ${peak:-?} KiB"
  stop_writer
  tmux_kill "$session"
  rm -rf "$dir"
}

declare -A path_of=([wavcopre]="$wavcopre" [wavcoset]="$wavcoset")
declare -A first_screen_of=([wavcopre]="SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>"
  [wavcoset]="PRESS <Q> TO QUIT")
declare -A quit_key_of=([wavcopre]=Q [wavcoset]=q)

not_regular() { echo "Cannot read file $1: not a regular file"; }
past_end="Input past end of file WAVCOPRE.CFG: it ends before all 16 configuration fields are read"

for program in wavcopre wavcoset; do
  for kind in $kinds; do
    if [[ "$kind" == sparse ]]; then
      try_case "$program" WAVCOPRE.CFG "$kind" "$past_end"
    else
      try_case "$program" WAVCOPRE.CFG "$kind" "$(not_regular WAVCOPRE.CFG)"
    fi
  done
  try_case "$program" WAVCOPRE.CFG call_sign screen
  try_case "$program" WAVCOPRE.CFG dense "$past_end"
done

# A table of zeros is read up to its first record of 255 zeros and its end; the program runs.
for file in $tables; do
  for kind in $kinds; do
    if [[ "$kind" == sparse ]]; then
      try_case wavcopre "$file" "$kind" screen
    else
      try_case wavcopre "$file" "$kind" "$(not_regular "$file")"
    fi
  done
done
try_case wavcopre CTYFL200.DAT dense screen

echo "slowest of $number runs: $slowest ms (limit $seconds s)"
e2e_finish "bounded reads end-to-end"
