#!/usr/bin/env bash
# The private print server on a machine whose /etc/passwd has no user lp, only its group, as a
# fresh machine may have it: in a mount namespace of this test's own, /etc/passwd is a copy
# without lp, and a job printed to a raw queue must arrive whole, its backend run as a user the
# machine has. The namespace needs root; without it (or without unshare) the test is skipped.
# Usage: without_lp_user.sh
set -euo pipefail
here="$(realpath "$(dirname "$0")")"

if [[ "${1:-}" != "--inside" ]]; then
  if [[ "$(id -u)" -ne 0 ]] || ! command -v unshare >/dev/null; then
    echo "skipped: a mount namespace of the test's own needs root and unshare" >&2
    exit 77
  fi
  passwd="$(mktemp "${TMPDIR:-/tmp}/wavco-passwd.XXXXXX")"
  trap 'rm -f "$passwd"' EXIT
  grep -v '^lp:' /etc/passwd >"$passwd"
  chmod 644 "$passwd"
  unshare --mount --propagation private \
    bash -c 'mount --bind "$1" /etc/passwd && exec bash "$2" --inside' _ "$passwd" "$0"
  exit
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
if getent passwd lp >/dev/null; then fail "the namespace's /etc/passwd still has lp"; fi

source "$here/private_cupsd.sh"
trap cupsd_stop EXIT
cupsd_start || fail "the private cupsd did not start without the user lp"
cupsd_add_queue raw || fail "no raw queue: $(cupsd_log)"
page="$CUPSD_DIR/page"
printf 'A page\r\nof two lines\r\n\f' >"$page"
cupsd_client lp -d raw -o raw "$page" >/dev/null || fail "lp refused the job: $(cupsd_log)"
for _ in $(seq 100); do
  [[ -e "$CUPSD_OUT/job-1" ]] && break
  sleep 0.1
done
[[ -e "$CUPSD_OUT/job-1" ]] || fail "the job did not arrive: $(cupsd_log)"
cmp -s "$page" "$CUPSD_OUT/job-1" || fail "the job's bytes differ from the page's"
echo "a job printed through the private cupsd, run as $(stat -c %U "$CUPSD_OUT/job-1")"
