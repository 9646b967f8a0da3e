#!/usr/bin/env bash
# Where the built wavco finds its data files, in a clean environment with a home of its own:
# --data, then $WAVCO_DATA, then the current directory when it holds WAVCOPRE.CFG, then
# $XDG_DATA_HOME/wavco or ~/.local/share/wavco; the report when none does; and `wavco init`,
# which makes that folder from the shipped files, never overwrites one, and says what next.
# Usage: data_folder_test.sh PATH-TO-wavco PATH-TO-data

set -u
wavco="$(realpath -m "$1")"
data="$(realpath -m "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
trap 'exit 1' TERM INT HUP

source "$(dirname "${BASH_SOURCE[0]}")/checks_lib.sh"

home="$work/home"
user="$home/.local/share/wavco"
here="$work/here"
mkdir -p "$home" "$here"
# The shipped files the build finds beside itself: the checkout's data folder.
shared="$(cd "$(dirname "$wavco")/../share/wavco" && pwd)"
names="WAVCOPRE.CFG CTYFL200.DAT NATFL200.DAT STSFL200.DAT PGMFL1.DAT PGMFL2.DAT PGMFL3.DAT PGMFL4.DAT PGMFL5.DAT SUNSPOT.DAT"

# Runs wavco in DIR with only the environment given after it (NAME=VALUE ...), then "--" and
# its arguments; sets out, err and status. Every run names HOME: without it wavco takes the
# password database's home, outside the test.
run_in() {
  local dir="$1"
  shift
  local environment=()
  while [[ "$1" != "--" ]]; do
    environment+=("$1")
    shift
  done
  shift
  out="$(cd "$dir" && env -i PATH=/usr/bin:/bin "${environment[@]}" "$wavco" "$@" \
    2>"$work/stderr" </dev/null)"
  status=$?
  err="$(cat "$work/stderr")"
}
# The folder `wavco sunspots` reads, from the path of the table it names: DIR, the environment,
# "--" and further arguments, as for run_in.
folder_read() {
  local before=()
  while [[ "$1" != "--" ]]; do
    before+=("$1")
    shift
  done
  shift
  run_in "${before[@]}" -- sunspots --date 2026-12-01 "$@"
  expect_equal "sunspots ${before[*]} $*: status" "$status" 0
  local table="${out%%: *}"
  dirname "$table"
}

# --- nowhere to read from
run_in "$here" HOME="$home" -- chart LONDON
expect_equal "no folder: status" "$status" 1
expect_equal "no folder: report" "$err" \
  "wavco: no data folder: no --data DIR, no \$WAVCO_DATA, and no WAVCOPRE.CFG in the current directory or in $user
wavco: run 'wavco init' to make $user from the shipped files in $shared, then wavcoset there"
[[ -z "$(ls -A "$home")" ]] || fail "no folder: something was made in the home"

# --- wavco init makes the user's folder
run_in "$here" HOME="$home" -- init
expect_equal "init: status" "$status $err" "0 "
expect_equal "init: report" "$out" \
  "Copied the 10 shipped files from $shared to $user.
Next, your station: cd $user && wavcoset
Then, for example: wavco chart LONDON, or wavcopre in that folder."
for name in $names; do
  cmp -s "$data/$name" "$user/$name" || fail "init: $name differs from the shipped one"
done
expect_equal "init: only the shipped files" "$(ls -A "$user" | sort | tr '\n' ' ')" \
  "$(tr ' ' '\n' <<<"$names" | sort | tr '\n' ' ')"

# It is then the folder every command reads, from anywhere.
run_in "$here" HOME="$home" -- chart LONDON --date 2026-12-22 --time 14:00 --format json
found="$out"
run_in "$here" HOME="$home" -- chart LONDON --date 2026-12-22 --time 14:00 --format json \
  --data "$data"
expect_equal "the user's folder: the chart of the shipped data" "$found" "$out"

# --- a second init copies only what is missing and keeps what the user changed
printf 'changed\r\n' >"$user/PGMFL2.DAT"
rm "$user/SUNSPOT.DAT" "$user/CTYFL200.DAT"
run_in "$here" HOME="$home" -- init
expect_equal "init again: status" "$status $err" "0 "
expect_equal "init again: first lines" "$(head -n 2 <<<"$out")" \
  "Copied CTYFL200.DAT, SUNSPOT.DAT from $shared to $user;
kept the 8 files already there as they were."
expect_equal "init again: the changed file kept" "$(cat "$user/PGMFL2.DAT")" $'changed\r'
cmp -s "$data/SUNSPOT.DAT" "$user/SUNSPOT.DAT" || fail "init again: SUNSPOT.DAT not restored"
run_in "$here" HOME="$home" -- init
expect_equal "init once more" "$(head -n 1 <<<"$out")" \
  "$user holds every shipped file already; nothing was copied."

# --- the order: --data, $WAVCO_DATA, here, the user's folder
other="$work/other"
mkdir -p "$other"
cp "$data"/*.DAT "$data/WAVCOPRE.CFG" "$other"/
expect_equal "the user's folder" "$(folder_read "$here" HOME="$home" --)" "$user"
cp "$data/WAVCOPRE.CFG" "$data/SUNSPOT.DAT" "$here"/
expect_equal "here before the user's folder" "$(folder_read "$here" HOME="$home" --)" "."
expect_equal "\$WAVCO_DATA before here" \
  "$(folder_read "$here" HOME="$home" WAVCO_DATA="$other" --)" "$other"
expect_equal "--data before \$WAVCO_DATA" \
  "$(folder_read "$here" HOME="$home" WAVCO_DATA="$other" -- --data "$user")" "$user"
rm "$here/WAVCOPRE.CFG"
expect_equal "the sunspot commands: the table alone marks the folder" \
  "$(folder_read "$here" HOME="$home" --)" "."
run_in "$here" HOME="$home" -- places home
expect_equal "the other commands: the table alone does not" "$status $err" "0 "

# --- $XDG_DATA_HOME, when absolute, holds the user's folder
run_in "$here" HOME="$home" XDG_DATA_HOME="$work/xdg" -- init
expect_equal "XDG_DATA_HOME: init" "$status $(head -n 1 <<<"$out")" \
  "0 Copied the 10 shipped files from $shared to $work/xdg/wavco."
expect_equal "XDG_DATA_HOME: read" \
  "$(folder_read "$work" HOME="$home" XDG_DATA_HOME="$work/xdg" --)" "$work/xdg/wavco"
expect_equal "a relative XDG_DATA_HOME is passed over" \
  "$(folder_read "$work" HOME="$home" XDG_DATA_HOME="xdg" --)" "$user"

# --- init DIR names how to read a folder the commands would not find
run_in "$here" HOME="$home" -- init "$work/shack one"
expect_equal "init DIR: status" "$status $err" "0 "
expect_equal "init DIR: the next steps" "$(tail -n 3 <<<"$out")" \
  "Next, your station: cd '$work/shack one' && wavcoset
Then, for example: wavco chart LONDON, or wavcopre in that folder.
From elsewhere, wavco reads it with --data '$work/shack one' or WAVCO_DATA='$work/shack one'."
run_in "$here" HOME="$home" WAVCO_DATA="$work/by environment" -- init
expect_equal "init: \$WAVCO_DATA is the folder made" "$status $(ls "$work/by environment" | wc -l)" \
  "0 10"

# --- what cannot be made is a named failure
printf 'x' >"$work/a file"
run_in "$here" HOME="$home" -- init "$work/a file"
expect_equal "init on a file: status" "$status" 1
expect_equal "init on a file: report" "$err" "wavco: Cannot make folder $work/a file: Not a directory"

run_in "$here" HOME="$home" -- init --help
expect_equal "init --help: status" "$status" 0
long="$(awk 'length($0) > 80' <<<"$out")"
[[ -z "$long" ]] || fail "init --help: lines over 80 columns: $long"

finish "data folder"
