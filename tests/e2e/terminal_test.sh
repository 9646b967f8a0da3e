#!/usr/bin/env bash
# The real terminal under tmux, through terminal_probe: glyphs, colours, cursor, keys, window
# size, and the terminal given back after a normal end and after a signal.
# Usage: terminal_test.sh PATH-TO-terminal_probe

set -u

probe="$(realpath "$1")"
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
source "$(dirname "$0")/tmux_lib.sh"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_equal() {
  local what="$1" actual="$2" expected="$3"
  if [[ "$actual" != "$expected" ]]; then
    fail "$what: expected \"$expected\", got \"$actual\""
  fi
}

# The probe, then the terminal's echo and line-editing flags as the shell finds them.
probe_command() {
  printf '%s' "$1 '$probe'; status=\$?; "
  printf '%s' "printf 'TTY:'; stty -a | tr -s ' ;' '\\n\\n' | grep -xE -- '-?(echo|icanon)' | sort | tr '\\n' ' '; "
  printf '%s' "echo; exit \$status"
}

workdir="$TMUX_WORK"
nbsp=$'\u00a0'

# --- Screen, keys and window size -------------------------------------------------------

tmux_start probe "$workdir" "$(probe_command "")"
tmux_wait_for probe "WAVCO TERMINAL PROBE" || exit 1

check_screen() {
  local when="$1"
  expect_equal "$when: row 1" "$(tmux_row probe 1)" "WAVCO TERMINAL PROBE"
  expect_equal "$when: glyphs" "$(tmux_row probe 2)" "GLYPHS:é░←☺█╔═╗⌂ß${nbsp} |"
  expect_equal "$when: control bytes drawn as glyphs" "$(tmux_row probe 3)" \
    "ESCAPE:←[2J←[31mEND♪◙•◘○X"
  expect_equal "$when: last cell" "$(tmux_row probe 25)" "$(printf '%68s%s' '' 'BOTTOM RIGHT')"
  expect_equal "$when: cursor" "$(tmux_cursor probe)" "40,12"
}

check_screen "start"
expect_equal "poll without a key" "$(tmux_row probe 7)" "POLL:EMPTY"

# tmux reports the colours it received: yellow on blue, the 16 foregrounds in PC order,
# blinking bright white.
coloured="$(wtmux capture-pane -p -e -t probe)"
row() { sed -n "${1}p" <<<"$coloured"; }
esc=$'\e'
[[ "$(row 1)" == *"${esc}[93m${esc}[44mWAVCO TERMINAL PROBE"* ]] || fail "title colours: $(row 1 | cat -v)"
foregrounds=""
for code in 30 34 32 36 31 35 33 37 90 94 92 96 91 95 93 97; do
  foregrounds+="${esc}[${code}m?"
done
# shellcheck disable=SC2053
[[ "$(row 4 | sed 's/m[0-9A-F]/m?/g')" == ${foregrounds}* ]] || fail "foregrounds: $(row 4 | cat -v)"
[[ "$(row 6)" == *"${esc}[5m"*"BLINK"* ]] || fail "blink: $(row 6 | cat -v)"

# Each key is sent on its own and waited for, so that Esc is not taken as the start of the
# next key's sequence.
keys=(Up F1 Escape BSpace Enter é C-s Home DC NPage F10 Right)
expected=(0,72 0,59 27 8 13 130 19 0,71 0,83 0,81 0,68 0,77)
for index in "${!keys[@]}"; do
  if [[ "${keys[$index]}" == é ]]; then
    tmux_send_text probe "é"
  else
    tmux_send probe "${keys[$index]}"
  fi
  tmux_wait_for_row probe 9 "LAST KEY:${expected[$index]}" 5 || fail "key ${keys[$index]}"
done

# The same keys as terminals send them in the other cursor-key mode, in the other common forms
# of Home, End and the function keys, and with a modifier: each arrives as its scan code, never
# as Esc and letters. Between two keys the last key is set back to a marker, "x".
sequences=("1b 5b 41" "1b 4f 42" "1b 5b 43" "1b 4f 44" "1b 5b 48" "1b 4f 48" "1b 5b 31 7e"
           "1b 5b 37 7e" "1b 5b 46" "1b 4f 46" "1b 5b 34 7e" "1b 5b 38 7e" "1b 5b 35 7e"
           "1b 5b 32 7e" "1b 4f 50" "1b 5b 31 31 7e" "1b 5b 5b 41" "1b 4f 53" "1b 5b 31 35 7e"
           "1b 5b 32 31 7e" "1b 5b 31 3b 35 43" "1b 5b 31 3b 32 46")
codes=(0,72 0,80 0,77 0,75 0,71 0,71 0,71 0,71 0,79 0,79 0,79 0,79 0,73 0,82 0,59 0,59 0,59
       0,62 0,63 0,68 0,77 0,79)
for index in "${!sequences[@]}"; do
  tmux_send_text probe x
  tmux_wait_for_row probe 9 "LAST KEY:120" 5 || fail "marker before ${sequences[$index]}"
  # shellcheck disable=SC2086
  wtmux send-keys -t probe -H ${sequences[$index]}
  tmux_wait_for_row probe 9 "LAST KEY:${codes[$index]}" 5 || fail "sequence ${sequences[$index]}"
  expected+=(120 "${codes[$index]}")
done

tmux_resize probe 60 20
tmux_wait_for probe "Please enlarge the window to at least 80 x 24 (now 60 x 20)" 5 ||
  fail "no message in a small window"
tmux_capture probe | grep -qF "WAVCO" && fail "the screen shows in a small window"
# A key typed at the message is not acted on: "q" would end the probe.
tmux_send probe q
sleep 0.3
tmux_capture probe | grep -qF "Please enlarge" || fail "a key acted on at the message"
# 24 rows show rows 2-25, since row 25 holds text.
tmux_resize probe 80 24
tmux_wait_for_row probe 24 "$(printf '%68s%s' '' 'BOTTOM RIGHT')" 5 || fail "no 24-row view"
expect_equal "24 rows: first row shown" "$(tmux_row probe 1)" "GLYPHS:é░←☺█╔═╗⌂ß${nbsp} |"
expect_equal "24 rows: cursor" "$(tmux_cursor probe)" "40,11"
tmux_resize probe 100 30
tmux_wait_for_row probe 1 "WAVCO TERMINAL PROBE" 5 || fail "no redraw in a large window"
tmux_capture probe | grep -qF "enlarge" && fail "the message stays after the resize"
check_screen "larger window"
tmux_resize probe 80 25
tmux_wait_for_row probe 25 "$(printf '%68s%s' '' 'BOTTOM RIGHT')" 5 || fail "no redraw at 80x25"

tmux_send probe q
expect_equal "exit status" "$(tmux_exit_status probe)" "0"
wtmux capture-pane -p -J -t probe | grep -qxF "KEYS: ${expected[*]}" ||
  fail "keys reported: $(wtmux capture-pane -p -J -t probe | grep KEYS)"
tmux_capture probe | grep -qxF "TTY:echo icanon" || fail "terminal not restored after q"
tmux_capture probe | grep -qF "WAVCO TERMINAL PROBE" && fail "the probe's screen stays after q"
tmux_kill probe

# --- A terminal without colours or alternate screen ------------------------------------

tmux_start mono "$workdir" "$(probe_command "TERM=vt100")"
tmux_wait_for mono "WAVCO TERMINAL PROBE" || fail "vt100: no screen"
expect_equal "vt100: glyphs" "$(tmux_row mono 2)" "GLYPHS:é░←☺█╔═╗⌂ß${nbsp} |"
[[ "$(wtmux capture-pane -p -e -t mono | sed -n 5p)" == *"${esc}[7m"* ]] ||
  fail "vt100: backgrounds not in reverse video"
tmux_send mono q
expect_equal "vt100: exit status" "$(tmux_exit_status mono)" "0"
tmux_capture mono | grep -qxF "TTY:echo icanon" || fail "vt100: terminal not restored"
tmux_kill mono

# A terminal that cannot place the cursor is refused with a report instead of a blank screen.
tmux_start dumb "$workdir" "$(probe_command "TERM=dumb")"
expect_equal "dumb: exit status" "$(tmux_exit_status dumb)" "1"
tmux_capture dumb | grep -qF 'the terminal type "dumb" cannot place the cursor' ||
  fail "dumb: no report"
tmux_capture dumb | grep -qxF "TTY:echo icanon" || fail "dumb: terminal not restored"
tmux_kill dumb

# --- Signals -----------------------------------------------------------------------------

# Sent from elsewhere, or typed: the terminal's interrupt and quit characters (Ctrl-C, Ctrl-\).
for signal in TERM INT HUP C-c 'C-\'; do
  session="sig${signal//[^A-Za-z]/}"
  tmux_start "$session" "$workdir" "$(probe_command "")"
  tmux_wait_for "$session" "PID:" || { fail "$signal: no screen"; continue; }
  pid="$(tmux_row "$session" 8 | sed -n 's/^PID:\([0-9]*\)$/\1/p')"
  case "$signal" in
    C-c) tmux_send "$session" C-c; signal=INT ;;
    C-*) tmux_send "$session" 'C-\'; signal=QUIT ;;
    *) kill -s "$signal" "$pid" ;;
  esac
  status="$(tmux_exit_status "$session")"
  expect_equal "$signal: exit status" "$status" "$((128 + $(kill -l "$signal")))"
  tmux_capture "$session" | grep -qxF "TTY:echo icanon" ||
    fail "$signal: terminal not restored: $(tmux_capture "$session" | grep TTY)"
  tmux_capture "$session" | grep -qF "WAVCO TERMINAL PROBE" &&
    fail "$signal: the probe's screen stays"
  tmux_kill "$session"
done

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all terminal checks passed"
