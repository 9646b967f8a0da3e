# Helpers for driving the real programs in a real 80x25 terminal under tmux.
#
# Source this file, then:
#   tmux_start NAME DIR COMMAND   run COMMAND (a shell command line) in DIR in a new detached
#                                 session NAME of 80x25 (80 x $TMUX_ROWS when set); when it
#                                 ends, the pane shows "EXIT=<status>" and stays open
#   tmux_send NAME KEY...         tmux send-keys (key names such as Up, Enter, or text)
#   tmux_send_text NAME TEXT      send TEXT literally
#   tmux_wait_for NAME TEXT [S]   wait up to S seconds (default 10) until the pane shows TEXT
#   tmux_wait_gone NAME TEXT [S]  wait until the pane no longer shows TEXT
#   tmux_wait_for_row NAME R TEXT [S]  wait until row R (from 1) reads exactly TEXT
#   tmux_row NAME R               row R as plain text
#   tmux_capture NAME             the pane as plain text, one line per row
#   tmux_cursor NAME              the cursor as "column,row", counted from 1
#   tmux_resize NAME W H          resize the window
#   tmux_exit_status NAME [S]     wait for the command to end and print its exit status
#   tmux_kill NAME                end the session
#   tmux_cleanup                  end the private tmux server (also run on exit)
#
# All sessions live on a private server of their own (tmux -L), so the user's tmux is never
# touched; the server ends when the sourcing script does.

TMUX_SOCKET="wavco-e2e-$$"
TMUX_WORK="$(mktemp -d "${TMPDIR:-/tmp}/wavco-tmux.XXXXXX")"
TMUX_CONFIG="$TMUX_WORK/tmux.conf"

# The programs draw code page 437 glyphs through Unicode; tmux and the pane need UTF-8.
if ! locale charmap 2>/dev/null | grep -qi 'utf-\?8'; then
  export LC_ALL=C.UTF-8
fi

tmux_terminal_type() {
  local type
  for type in tmux-256color xterm-256color screen-256color screen; do
    if infocmp "$type" >/dev/null 2>&1; then
      echo "$type"
      return
    fi
  done
  echo screen
}

cat >"$TMUX_CONFIG" <<CONFIG
set -g default-terminal "$(tmux_terminal_type)"
set -g status off
set -g escape-time 0
set -g history-limit 1000
CONFIG

wtmux() {
  tmux -u -L "$TMUX_SOCKET" -f "$TMUX_CONFIG" "$@"
}

tmux_cleanup() {
  wtmux kill-server >/dev/null 2>&1 || true
  rm -rf "$TMUX_WORK"
}
trap tmux_cleanup EXIT

tmux_start() {
  local name="$1" dir="$2" command="$3"
  local script="$TMUX_WORK/$name.sh"
  # Without job control the program shares its process group with these shells, so a Ctrl-C
  # or Ctrl-\ typed in the pane reaches them too; they catch it and go on to report the
  # status (a caught signal is not passed on as caught, so the program gets its own default).
  printf 'trap : INT QUIT\n%s\n' "$command" >"$script"
  # The status line is off, so the pane is the whole window: 80x25, or TMUX_ROWS rows.
  wtmux new-session -d -s "$name" -x 80 -y "${TMUX_ROWS:-25}" -c "$dir" \
    "trap : INT QUIT; sh '$script'; status=\$?; echo; echo \"EXIT=\$status\"; exec sleep 86400"
}

tmux_send() {
  local name="$1"
  shift
  wtmux send-keys -t "$name" "$@"
}

tmux_send_text() {
  wtmux send-keys -t "$1" -l -- "$2"
}

tmux_capture() {
  wtmux capture-pane -p -t "$1"
}

# Polls the pane every 50 ms; on a time-out prints what the pane shows and fails.
tmux_wait_for() {
  local name="$1" text="$2" seconds="${3:-10}"
  local tries=$((seconds * 20))
  while ((tries-- > 0)); do
    if tmux_capture "$name" | grep -qF -- "$text"; then
      return 0
    fi
    sleep 0.05
  done
  echo "timed out waiting for \"$text\"; the pane shows:" >&2
  tmux_capture "$name" >&2
  return 1
}

tmux_wait_gone() {
  local name="$1" text="$2" seconds="${3:-10}"
  local tries=$((seconds * 20))
  while ((tries-- > 0)); do
    if ! tmux_capture "$name" | grep -qF -- "$text"; then
      return 0
    fi
    sleep 0.05
  done
  echo "timed out waiting for \"$text\" to go; the pane shows:" >&2
  tmux_capture "$name" >&2
  return 1
}

tmux_row() {
  tmux_capture "$1" | sed -n "${2}p"
}

tmux_wait_for_row() {
  local name="$1" row="$2" text="$3" seconds="${4:-10}"
  local tries=$((seconds * 20))
  while ((tries-- > 0)); do
    if [[ "$(tmux_row "$name" "$row")" == "$text" ]]; then
      return 0
    fi
    sleep 0.05
  done
  echo "timed out waiting for row $row to read \"$text\"; the pane shows:" >&2
  tmux_capture "$name" >&2
  return 1
}

tmux_cursor() {
  local position
  position="$(wtmux display-message -p -t "$1" '#{cursor_x},#{cursor_y}')"
  echo "$((${position%,*} + 1)),$((${position#*,} + 1))"
}

tmux_resize() {
  wtmux resize-window -t "$1" -x "$2" -y "$3"
}

tmux_exit_status() {
  local name="$1" seconds="${2:-10}"
  tmux_wait_for "$name" "EXIT=" "$seconds" || return 1
  tmux_capture "$name" | sed -n 's/^EXIT=\([0-9]*\).*/\1/p' | tail -n 1
}

tmux_kill() {
  wtmux kill-session -t "$1" >/dev/null 2>&1 || true
}
