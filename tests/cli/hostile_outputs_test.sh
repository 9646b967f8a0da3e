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

source "$(dirname "${BASH_SOURCE[0]}")/checks_lib.sh"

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

# The grid's numbers under a limit on memory near their size (7 MB of JSON, 2.3 MB of CSV):
# they are written as they are made, to a file or to standard output, whole and the same bytes.
for format in json csv; do
  "$wavco" map --data "$dir" "${moment[@]}" --grid 1 --format "$format" --jobs 1 \
    >"$work/whole.$format" || fail "the plain $format grid"
  for output in "$work/limited.$format" -; do
    got="$(ulimit -v 20000 &&
           "$wavco" map --data "$dir" "${moment[@]}" --grid 1 --format "$format" --jobs 1 \
             -o "$output" 2>"$work/err" | md5sum)"
    status="${PIPESTATUS[0]}"
    [[ "$output" != - ]] && got="$(md5sum <"$output")"
    expect_equal "$format to $output under ulimit -v: status" "$status" 0
    expect_equal "$format to $output under ulimit -v" "$got" "$(md5sum <"$work/whole.$format")"
  done
done

# A path naming an open descriptor is written through it, where it stands; the descriptor's
# name in /dev or /proc is never replaced. /dev/stdout comes last: only a program that
# writes the other names through the descriptor is trusted with a link of the system's.
png=$'\x89PNG'
for path in /dev/fd/1 /proc/self/fd/1 /dev/stdout; do
  if [[ "$path" == /dev/stdout ]] && (( failures > 0 )); then
    fail "$path: not tried after the failures above"
    continue
  fi
  printf 'head;' >"$work/log"
  "$wavco" plot LONDON --data "$dir" "${moment[@]}" --format png -o "$path" >>"$work/log" \
    2>"$work/err"
  status=$?
  expect_equal "-o $path: status" "$status" 0
  expect_equal "-o $path: what the descriptor got" "$(head -c 9 "$work/log")" "head;$png"
  [[ -L /dev/stdout && -L /dev/fd ]] || fail "-o $path: the system's links are gone"
  leftover="$(find /dev /proc/self/fd/ -maxdepth 1 -name '.wavco-*' 2>/dev/null)"
  [[ -z "$leftover" ]] || fail "-o $path: left $leftover"
done

# Links to data files and to outputs stay links; the files they lead to are replaced, beside
# themselves. The sunspot table is refreshed through its link, a picture written through one.
dir="$(directory linked)"
mkdir -p "$work/store"
mv "$dir/SUNSPOT.DAT" "$work/store/SUNSPOT.DAT"
ln -s ../store/SUNSPOT.DAT "$dir/SUNSPOT.DAT"
printf '2027 09  2027.708 :   66.2  13.1\n' >"$work/forecast.txt"
"$wavco" sunspots import --data "$dir" "$work/forecast.txt" >/dev/null 2>"$work/err" ||
  fail "import through a link: $(cat "$work/err")"
[[ -L "$dir/SUNSPOT.DAT" ]] || fail "import through a link: the link is gone"
grep -q '^2709  66' "$work/store/SUNSPOT.DAT" || fail "import through a link: the table is old"
ln -s "$work/store/map.png" "$dir/map.png"
"$wavco" map --data "$dir" "${moment[@]}" --grid 10 -o "$dir/map.png" 2>"$work/err" ||
  fail "-o a link: $(cat "$work/err")"
[[ -L "$dir/map.png" ]] || fail "-o a link: the link is gone"
expect_equal "-o a link: the file it leads to" "$(head -c 4 "$work/store/map.png")" "$png"
expect_equal "-o a link: files" "$(cd "$work/store" && echo *)" "SUNSPOT.DAT map.png"

# What -o may not replace: a file the command reads, by any of its names, and a read-only
# file, as cp refuses one it cannot write. Each is left byte for byte.
dir="$(directory refused)"
ln "$dir/WAVCOPRE.CFG" "$work/hard-link.CFG"
printf 'old' >"$work/kept.png"
chmod 0444 "$work/kept.png"
for case in "$dir/WAVCOPRE.CFG|2|would replace $dir/WAVCOPRE.CFG, which the command reads" \
            "$dir/../refused/SUNSPOT.DAT|2|would replace $dir/SUNSPOT.DAT, which the command" \
            "$work/hard-link.CFG|2|would replace $dir/WAVCOPRE.CFG, which the command reads" \
            "$work/kept.png|1|Cannot write file $work/kept.png: read-only (no write permission)"
do
  IFS='|' read -r output expected message <<<"$case"
  cp "$output" "$work/before"
  "$wavco" map --data "$dir" "${moment[@]}" --grid 10 --format csv -o "$output" 2>"$work/err"
  status=$?
  expect_equal "-o $output: status" "$status" "$expected"
  grep -qF "$message" "$work/err" || fail "-o $output: report [$(cat "$work/err")]"
  cmp -s "$output" "$work/before" || fail "-o $output: the file changed"
done

finish "hostile outputs"
