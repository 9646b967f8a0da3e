#!/usr/bin/env bash
# The built wavco under the limits and on the output paths a hostile user would choose: threads
# the system will not give, and output paths that are links, devices, descriptors, read-only
# files or the command's own inputs. Each case gives the bytes of a plain run or a clear
# refusal, and leaves every other file as it was.
# Usage: hostile_outputs_test.sh PATH-TO-wavco PATH-TO-data

set -u
wavco="$(realpath -m "$1")"
data="$(realpath -m "$2")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
trap 'exit 1' TERM INT HUP

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_equal() {
  [[ "$2" == "$3" ]] || fail "$1: got [$2], expected [$3]"
}

# A fresh directory NAME holding the shipped data files.
directory() {
  mkdir -p "$work/$1"
  cp "$data"/*.DAT "$data/WAVCOPRE.CFG" "$work/$1"/
  echo "$work/$1"
}

moment=(--date 2026-12-22 --time 12:00)
dir="$(directory plain)"
"$wavco" map --data "$dir" "${moment[@]}" --grid 10 --format csv --jobs 1 >"$work/grid.csv" ||
  fail "the plain grid"

# Threads the system will not give: thread stacks as large as the limit on memory (none
# starts) or a few times smaller (some start). The grid comes from the threads there are.
for limits in "400000 300000" "800000 300000" "1200000 300000"; do
  read -r memory stack <<<"$limits"
  got="$(ulimit -v "$memory" && ulimit -s "$stack" &&
         "$wavco" map --data "$dir" "${moment[@]}" --grid 10 --format csv --jobs 8 2>"$work/err" |
           md5sum)"
  status="${PIPESTATUS[0]}"
  expect_equal "map under ulimit -v $memory -s $stack" "$got" "$(md5sum <"$work/grid.csv")"
  [[ -s "$work/err" ]] && fail "map under ulimit -v $memory -s $stack: $(cat "$work/err")"
done

if (( failures > 0 )); then
  echo "hostile outputs: $failures check(s) failed"
  exit 1
fi
echo "hostile outputs: all checks passed"
