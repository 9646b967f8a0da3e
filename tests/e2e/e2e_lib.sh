# shellcheck shell=bash
# Shared parts of the end-to-end scripts that drive the built wavcopre and wavcoset under tmux.
#
# Source this file with the script's arguments: PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data.
# It skips the script (exit 77) when tmux is missing, sources tmux_lib.sh and then offers:
#   fail TEXT                     count a failed check and say what failed
#   expect_equal WHAT ACTUAL EXPECTED
#   e2e_finish NAME               report and exit 1 if any check failed, else 0
#   e2e_directory NAME            a fresh working directory holding the shipped data files
#   run_program SESSION DIR PROGRAM [WRAPPER...]
#                                 start PROGRAM in a new 80x25 session; the process id goes
#                                 to $TMUX_WORK/SESSION.pid (the program itself, also under a
#                                 WRAPPER such as strace); when it ends, the pane shows its
#                                 standard error, "TTY:" with the terminal's echo and icanon
#                                 flags, and "EXIT=<status>"
#   program_pid SESSION           the process id of the program in SESSION
#   answer SESSION PROMPT TEXT    wait for PROMPT, type TEXT and Enter
#   wait_for_menu SESSION WHAT    wait for wavcopre's main menu (WHAT names the step on failure)
#   type_setting SESSION KEY TEXT at the menu: KEY opens a settings dialogue, TEXT and Enter
#                                 answer it, and the menu is back
#   framed_row TEXT               a framed menu row: TEXT from column 5, "*" in column 75
#   check_given_back SESSION WHAT the terminal after the program's end: echo and line mode
#                                 on, the cursor visible, no colour or attribute left set on
#                                 the rows the shell printed, the program's screen gone
#   files_in DIR                  the names in DIR, hidden ones included, on one line
#   shipped                       the names of the shipped files, as files_in lists them
#   expect_data_unchanged DIR WHAT  DIR holds the shipped files as they were, and nothing else
#   drive_retain SESSION [background]
#                                 at wavcopre's menu: R, then 3 (the start-up list to file 3)
#   drive_installer SESSION [background]
#                                 at wavcoset's opening screen: a monochrome monitor, K1ABC in
#                                 "BOSTON, MA" at 42.25N 71W, the default "TOKYO" at 35.5N
#                                 139.75E; the last answer starts the write
#                                 With "background", the key that starts the write is sent by
#                                 a background tmux client, so that the caller can act while
#                                 the program is still taking it.

set -u

wavcopre="$(realpath -m "$1")"
wavcoset="$(realpath -m "$2")"
data="$(realpath "$3")"
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
shipped="$(cd "$data" && ls -- *.DAT WAVCOPRE.CFG | tr '\n' ' ')"

e2e_failures=0
fail() {
  echo "FAIL: $*" >&2
  e2e_failures=$((e2e_failures + 1))
}

expect_equal() {
  local what="$1" actual="$2" expected="$3"
  if [[ "$actual" != "$expected" ]]; then
    fail "$what: expected \"$expected\", got \"$actual\""
  fi
}

e2e_finish() {
  if ((e2e_failures > 0)); then
    echo "$1: $e2e_failures check(s) failed"
    exit 1
  fi
  echo "$1: all checks passed"
  exit 0
}

e2e_directory() {
  local dir="$TMUX_WORK/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$data"/*.DAT "$data/WAVCOPRE.CFG" "$dir"/
  echo "$dir"
}

run_program() {
  local session="$1" dir="$2" program="$3"
  shift 3
  local pid_file="$TMUX_WORK/$session.pid" wrapper=""
  rm -f "$pid_file" "$TMUX_WORK/$session.wrapped"
  if (($# > 0)); then
    wrapper="$(printf "'%s' " "$@")"
    touch "$TMUX_WORK/$session.wrapped"
  fi
  # The inner shell writes its own process id and then becomes the program (or the wrapper,
  # which runs the program in a child: its id is found from the wrapper's).
  local command
  command="sh -c 'echo \$\$ >\"$pid_file\"; exec $wrapper\"$program\"'; status=\$?; "
  command+="printf 'TTY:'; stty -a | tr -s ' ;' '\\n\\n' | grep -xE -- '-?(echo|icanon)' | sort | tr '\\n' ' '; "
  command+="echo; exit \$status"
  tmux_start "$session" "$dir" "$command"
}

program_pid() {
  local session="$1" pid_file="$TMUX_WORK/$1.pid" tries=200 pid child
  while ((tries-- > 0)); do
    if [[ -s "$pid_file" ]]; then
      pid="$(cat "$pid_file")"
      if [[ ! -e "$TMUX_WORK/$session.wrapped" ]]; then
        echo "$pid"
        return 0
      fi
      # Under a wrapper the program is the wrapper's child.
      child="$(awk '{print $1}' "/proc/$pid/task/$pid/children" 2>/dev/null)"
      if [[ -n "$child" ]]; then
        echo "$child"
        return 0
      fi
    fi
    sleep 0.05
  done
  echo "no process id for $session" >&2
  return 1
}

answer() {
  local session="$1" prompt="$2" text="$3"
  tmux_wait_for "$session" "$prompt" || fail "no prompt \"$prompt\""
  [[ -n "$text" ]] && tmux_send_text "$session" "$text"
  tmux_send "$session" Enter
}

wait_for_menu() {
  tmux_wait_for "$1" "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>" 5 || fail "$2: no main menu"
}

type_setting() {
  local session="$1" key="$2" typed="$3"
  wait_for_menu "$session" "$key $typed"
  tmux_send "$session" "$key"
  tmux_wait_for "$session" "<RETURN>=KEEP OLD" 5 || fail "$key: no prompt"
  tmux_send_text "$session" "$typed"
  tmux_send "$session" Enter
  wait_for_menu "$session" "$key $typed"
}

framed_row() {
  printf '    %-70s*' "$1"
}

check_given_back() {
  local session="$1" what="$2" pane coloured
  tmux_wait_for "$session" "EXIT=" 10 || { fail "$what: the program did not end"; return; }
  pane="$(tmux_capture "$session")"
  grep -qxF "TTY:echo icanon" <<<"$pane" ||
    fail "$what: echo and line mode not restored: $(grep TTY <<<"$pane")"
  expect_equal "$what: cursor visible" "$(wtmux display-message -p -t "$session" '#{cursor_flag}')" 1
  expect_equal "$what: alternate screen left" \
    "$(wtmux display-message -p -t "$session" '#{alternate_on}')" 0
  # The rows the shell printed after the program: any colour or attribute still set would be
  # captured as an escape sequence in front of their text.
  coloured="$(wtmux capture-pane -p -e -t "$session" | grep -F $'\e[')"
  [[ -z "$coloured" ]] || fail "$what: attributes left set: $(cat -v <<<"$coloured")"
  grep -qE "SELECTION:|INSTALLATION PROGRAM|DIURNAL|PATH OPENINGS|What Type" <<<"$pane" &&
    fail "$what: the program's screen stays: $pane"
}

files_in() {
  (cd "$1" && ls -A | tr '\n' ' ')
}

expect_data_unchanged() {
  local dir="$1" what="$2" file
  expect_equal "$what: files" "$(files_in "$dir")" "$shipped"
  for file in "$data"/*.DAT "$data/WAVCOPRE.CFG"; do
    cmp -s "$file" "$dir/${file##*/}" || fail "$what: ${file##*/} changed"
  done
}

# Sends the key that starts a write, in the foreground or in the background.
send_last_key() {
  if [[ "$2" == background ]]; then
    tmux_send "$1" "$3" &
  else
    tmux_send "$1" "$3"
  fi
}

drive_retain() {
  local session="$1"
  wait_for_menu "$session" "$session"
  tmux_send "$session" R
  tmux_wait_for "$session" "SAVE TO WHICH PROGRAM FILE?" 5 || fail "$session: no R prompt"
  send_last_key "$session" "${2:-}" 3
}

drive_installer() {
  local session="$1"
  tmux_wait_for "$session" "PRESS <Q> TO QUIT" 5 || fail "$session: no opening screen"
  tmux_send "$session" Enter
  tmux_wait_for "$session" "What Type Of Monitor" 5 || fail "$session: no monitor question"
  tmux_send "$session" m
  answer "$session" "Enter Your CallSign <MYCALL>: ?" "K1ABC"
  answer "$session" "Enter Your Location <HOMETOWN, ST>:" "BOSTON, MA"
  answer "$session" "Enter Your Latitude <29N>: ?" "42.25N"
  answer "$session" "Enter Your Longitude <98W>: ?" "71W"
  answer "$session" "Enter Default MUF/LUF Location <HOMETOWN, ST>:" "TOKYO"
  answer "$session" "Enter Default MUF/LUF latitude <29N> ?" "35.5N"
  tmux_wait_for "$session" "Enter Default MUF/LUF longitude <98W> ?" ||
    fail "$session: no last question"
  tmux_send_text "$session" "139.75E"
  tmux_wait_for "$session" "<98W> ? 139.75E" || fail "$session: the last answer was not echoed"
  send_last_key "$session" "${2:-}" Enter
}
