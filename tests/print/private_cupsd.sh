# A print server of the test's own: a cupsd whose configuration, spool, state, logs and socket
# all live in one temporary directory, and whose clients read no system-wide or user setting,
# so that nothing of the machine's print service is touched or consulted.
#
# Source this file, then:
#   cupsd_start            start the server and wait until it answers; fails when it does not
#   cupsd_client CMD...    run CMD as a client of it (lpadmin, lpstat, the program under test)
#   cupsd_add_queue NAME [PPD]
#                          add a queue whose jobs are written to $CUPSD_OUT/job-<id>, and the
#                          options the backend was given to $CUPSD_OUT/job-<id>.options: a raw
#                          queue, or one with the driver of the PPD file given
#   cupsd_stop             stop the server and remove its directory
#   cupsd_log              the end of the server's error log, for a report
#
# CUPSD_DIR is the directory, CUPSD_SOCKET the server's socket, CUPSD_OUT where jobs land.
#
# Two things the packaged cupsd needs: a raw queue on a file: device accepts jobs and writes
# nothing, and run as root cupsd runs no job as root. So the server bin directory is private:
# links to the system's own programs, plus a capture backend of ours, and jobs run as a user
# the machine has (lp, else daemon, else nobody; a fresh machine may lack the user lp).

CUPSD_SYSTEM_BIN=/usr/lib/cups
CUPSD_DIR="$(mktemp -d "${TMPDIR:-/tmp}/wavco-cupsd.XXXXXX")"
CUPSD_SOCKET="$CUPSD_DIR/cups.sock"
CUPSD_OUT="$CUPSD_DIR/out"
CUPSD_PID=""
# A client reads its settings from the first two, which stay empty.
mkdir -p "$CUPSD_DIR/client" "$CUPSD_DIR/home" "$CUPSD_OUT"

# The first of the users cupsd may run jobs as that this machine has (not root), and its group.
cupsd_job_user() {
  local user
  for user in lp daemon nobody; do
    if getent passwd "$user" >/dev/null && [[ "$(id -u "$user")" -ne 0 ]] &&
      [[ "$(id -g "$user")" -ne 0 ]]; then
      echo "$user $(id -gn "$user")"
      return 0
    fi
  done
  return 1
}

cupsd_client() {
  env -u PRINTER -u LPDEST CUPS_SERVER="$CUPSD_SOCKET" CUPS_SERVERROOT="$CUPSD_DIR/client" \
    HOME="$CUPSD_DIR/home" "$@"
}

cupsd_write_configuration() {
  local dir="$CUPSD_DIR" name
  # The backend runs as the job user, who must reach it and the output directory.
  chmod 755 "$dir"
  mkdir -p "$dir"/{etc,spool,cache,state,tmp,log,bin/backend}
  chmod 1777 "$CUPSD_OUT" "$dir/tmp"
  : >"$dir/client/client.conf"
  for name in daemon filter monitor notifier cgi-bin driver; do
    [[ -e "$CUPSD_SYSTEM_BIN/$name" ]] && ln -s "$CUPSD_SYSTEM_BIN/$name" "$dir/bin/$name"
  done

  # Without arguments a backend lists its devices; with them it prints the job: from the file
  # named by the sixth argument, or from standard input. The rename makes a job file whole
  # the moment it appears, its options already beside it.
  cat >"$dir/bin/backend/capture" <<BACKEND
#!/bin/sh
[ \$# -eq 0 ] && { echo 'direct capture "Unknown" "Capture to a file"'; exit 0; }
printf '%s\n' "\$5" >"$CUPSD_OUT/job-\$1.options"
cat \${6:+"\$6"} >"$CUPSD_OUT/.job-\$1" && mv "$CUPSD_OUT/.job-\$1" "$CUPSD_OUT/job-\$1"
BACKEND
  chmod 755 "$dir/bin/backend/capture"

  local user_lines job_user
  user_lines="SystemGroup $(id -gn)"
  if [[ "$(id -u)" -eq 0 ]]; then
    job_user=($(cupsd_job_user)) || {
      echo "no user to run print jobs as: none of lp, daemon and nobody is in the user database" >&2
      return 1
    }
    user_lines="User ${job_user[0]}"$'\n'"Group ${job_user[1]}"$'\nSystemGroup root'
  fi
  cat >"$dir/etc/cups-files.conf" <<FILES
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ServerBin $dir/bin
DataDir /usr/share/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
$user_lines
FILES

  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $CUPSD_SOCKET
LogLevel info
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
}

cupsd_start() {
  cupsd_write_configuration || return 1
  cupsd -f -c "$CUPSD_DIR/etc/cupsd.conf" -s "$CUPSD_DIR/etc/cups-files.conf" \
    >"$CUPSD_DIR/log/cupsd.out" 2>&1 &
  CUPSD_PID=$!
  local tries=200
  while ((tries-- > 0)); do
    if cupsd_client lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
      return 0
    fi
    if ! kill -0 "$CUPSD_PID" 2>/dev/null; then
      break
    fi
    sleep 0.05
  done
  echo "the private cupsd did not start:" >&2
  cat "$CUPSD_DIR/log/cupsd.out" >&2
  cupsd_log >&2
  return 1
}

cupsd_add_queue() {
  # lpadmin warns that drivers are deprecated; the warning goes to the log.
  cupsd_client lpadmin -p "$1" -E -v "capture:/$1" ${2:+-P "$2"} 2>>"$CUPSD_DIR/log/lpadmin"
}

cupsd_log() {
  tail -n 30 "$CUPSD_DIR/log/error_log" 2>/dev/null
}

cupsd_stop() {
  if [[ -n "$CUPSD_PID" ]]; then
    kill "$CUPSD_PID" 2>/dev/null
    wait "$CUPSD_PID" 2>/dev/null
    CUPSD_PID=""
  fi
  rm -rf "$CUPSD_DIR"
}
