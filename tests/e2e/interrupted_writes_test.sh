#!/usr/bin/env bash
# wavcopre's R and wavcoset's write killed in the middle, in a real 80x25 terminal, first as
# they run here (the new file unnamed until it is complete, on a file system that allows it)
# and then with unnamed files taken away by a preload (a named temporary file, as on a file
# system without them). Under strace the program is killed exactly at each step of the
# replacement and stopped by SIGTERM before the rename; without strace it is killed by SIGKILL
# at random moments around the write. Each time the file is either the old one or the complete
# new one, byte for byte. An unnamed new file leaves nothing else, except when the kill falls
# between its naming and the rename: then its complete bytes stand under the temporary name
# ".wavco-XXXXXX". A named one may leave its temporary file with a beginning of the new bytes.
# Whatever is left, the next write in the directory removes. Where strace is missing, only the
# random kills run.
# Usage: interrupted_writes_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data
#        PATH-TO-no_unnamed_files.so

source "$(dirname "$0")/e2e_lib.sh"

no_unnamed_files="$(realpath -m "$4")"

# program, its file, the driver that brings it to the write.
declare -A file_of=([wavcopre]=PGMFL3.DAT [wavcoset]=WAVCOPRE.CFG)
declare -A drive_of=([wavcopre]=drive_retain [wavcoset]=drive_installer)
declare -A path_of=([wavcopre]="$wavcopre" [wavcoset]="$wavcoset")
declare -A first_screen_of=([wavcopre]="SELECTION:" [wavcoset]="PRESS <Q> TO QUIT")

# The bytes each write gives when nothing stops it.
for program in wavcopre wavcoset; do
  dir="$(e2e_directory "reference-$program")"
  run_program "ref$program" "$dir" "${path_of[$program]}"
  "${drive_of[$program]}" "ref$program"
  if [[ "$program" == wavcopre ]]; then
    tmux_wait_for "ref$program" "SELECTION:" 5 || fail "reference R: no menu"
    tmux_send "ref$program" Q
  fi
  expect_equal "reference $program: exit status" "$(tmux_exit_status "ref$program")" 0
  cp "$dir/${file_of[$program]}" "$TMUX_WORK/new-$program"
  cmp -s "$TMUX_WORK/new-$program" "$data/${file_of[$program]}" &&
    fail "reference $program: the write changed nothing"
  expect_equal "reference $program: files" "$(files_in "$dir")" "$shipped"
  tmux_kill "ref$program"
done

leftovers=0
# Checks DIR after an interrupted write of PROGRAM: its file is the old or (when allowed) the
# new one. EXPECTED is old, new or either. LEFT says what else DIR may hold: none, or one
# temporary file holding the whole new bytes (whole) or a beginning of them (beginning). Sets
# outcome to old, new or broken and left to the number of temporary files; counts them.
outcome=""
left=0
check_outcome() {
  local what="$1" program="$2" dir="$3" expected="$4" allowed="$5"
  local file="${file_of[$program]}" new="$TMUX_WORK/new-$program" name size
  if cmp -s "$dir/$file" "$data/$file"; then
    outcome=old
  elif cmp -s "$dir/$file" "$new"; then
    outcome=new
  else
    fail "$what: $file is neither the old nor the new one: $(od -c "$dir/$file" | head -n 4)"
    outcome=broken
  fi
  [[ "$expected" == either || "$outcome" == "$expected" || "$outcome" == broken ]] ||
    fail "$what: $file is the $outcome one, expected the $expected one"
  left=0
  for name in $(files_in "$dir"); do
    [[ " $shipped " == *" $name "* ]] && continue
    if [[ "$name" =~ ^\.wavco-[A-Za-z0-9]{6}$ && "$allowed" != none ]]; then
      size="$(stat -c %s "$dir/$name")"
      if [[ "$allowed" == whole ]]; then
        cmp -s "$dir/$name" "$new" || fail "$what: the temporary $name is not the whole new file"
      else
        cmp -s -n "$size" "$dir/$name" "$new" ||
          fail "$what: the temporary $name is not a beginning of the new bytes"
      fi
      left=$((left + 1))
      echo "$what: $file is the $outcome one; left: $name of $size bytes"
    else
      fail "$what: unexpected file $name"
    fi
  done
  ((left <= 1)) || fail "$what: $left temporary files left"
  leftovers=$((leftovers + left))
  for name in $shipped; do
    [[ "$name" == "$file" ]] && continue
    cmp -s "$dir/$name" "$data/$name" || fail "$what: $name changed"
  done
}

# The same write again, to its end, in DIR: afterwards DIR holds the new file and nothing but
# the shipped names, whatever an interrupted write had left there.
cleaned=0
check_next_write_cleans_up() {
  local what="$1" program="$2" dir="$3" session="n$4"
  run_program "$session" "$dir" "${path_of[$program]}"
  "${drive_of[$program]}" "$session"
  if [[ "$program" == wavcopre ]]; then
    tmux_wait_for "$session" "SELECTION:" 5 || fail "$what, next write: no menu"
    tmux_send "$session" Q
  fi
  expect_equal "$what, next write: exit status" "$(tmux_exit_status "$session")" 0
  expect_equal "$what, next write: files" "$(files_in "$dir")" "$shipped"
  cmp -s "$dir/${file_of[$program]}" "$TMUX_WORK/new-$program" ||
    fail "$what, next write: ${file_of[$program]} is not the new one"
  cleaned=$((cleaned + 1))
  tmux_kill "$session"
}

wait_for_end() {
  local pid="$1" tries=200
  while ((tries-- > 0)) && kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "process $pid did not end"
}

# The two ways of writing: as the programs run here, and with unnamed files taken away by the
# preload, which a wrapper puts in the program's environment. For the random kills the wrapper
# is a script that runs the program as its child.
declare -A preload_of=([unnamed]="" [named]="LD_PRELOAD=$no_unnamed_files")
preloaded="$TMUX_WORK/preloaded"
printf '#!/bin/sh\nLD_PRELOAD="%s" "$@"\nexit $?\n' "$no_unnamed_files" >"$preloaded"
chmod +x "$preloaded"
declare -A wrapper_of=([unnamed]="" [named]="$preloaded")

# --- Exact moments, under strace -----------------------------------------------------------

renames="rename,renameat,renameat2"
# Way, moment, what strace does there, the file expected afterwards, what may be left beside
# it. SIGTERM may be held back until the replacement is complete, so either file is right
# after it.
moments=(
  "unnamed|made|fchmod:signal=SIGKILL|old|none"
  "unnamed|written|fsync:signal=SIGKILL|old|none"
  "unnamed|complete|linkat:signal=SIGKILL|old|none"
  "unnamed|named|$renames:signal=SIGKILL|old|whole"
  "unnamed|renamed|$renames:delay_exit=5000000|new|none"
  "unnamed|terminated|fsync:signal=SIGTERM|either|none"
  "named|made|fchmod:signal=SIGKILL|old|beginning"
  "named|written|fsync:signal=SIGKILL|old|beginning"
  "named|synced|$renames:signal=SIGKILL|old|beginning"
  "named|renamed|$renames:delay_exit=5000000|new|none"
  "named|terminated|fsync:signal=SIGTERM|either|none"
)
if command -v strace >/dev/null 2>&1 && strace -qq -o /dev/null true 2>/dev/null; then
  number=0
  for program in wavcopre wavcoset; do
    for entry in "${moments[@]}"; do
      IFS='|' read -r way moment injection expected allowed <<<"$entry"
      number=$((number + 1))
      session="x$number"
      what="$program ($way) killed when the new file is $moment"
      dir="$(e2e_directory "$session")"
      run_program "$session" "$dir" "${path_of[$program]}" env ${preload_of[$way]} \
        strace -f -qq -o "$TMUX_WORK/$session.trace" \
        -e trace=openat,fchmod,fsync,linkat,$renames -e inject="$injection"
      tmux_wait_for "$session" "${first_screen_of[$program]}" 5 || fail "$what: no first screen"
      pid="$(program_pid "$session")"
      "${drive_of[$program]}" "$session"
      if [[ "$moment" == renamed ]]; then
        # The rename has been made and the program is held just after it: kill it there.
        tries=100
        while ((tries-- > 0)) && cmp -s "$dir/${file_of[$program]}" "$data/${file_of[$program]}"; do
          sleep 0.05
        done
        kill -KILL "$pid"
      fi
      wait_for_end "$pid"
      if [[ "$moment" == terminated ]]; then
        expect_equal "$what: exit status" "$(tmux_exit_status "$session")" 143
        check_given_back "$session" "$what"
      fi
      if [[ "$way" == unnamed ]]; then
        grep -q 'O_TMPFILE' "$TMUX_WORK/$session.trace" || fail "$what: no unnamed file was made"
        grep -q 'openat(.*\.wavco-' "$TMUX_WORK/$session.trace" &&
          fail "$what: a named temporary file was made"
      else
        grep -q 'openat(.*\.wavco-' "$TMUX_WORK/$session.trace" ||
          fail "$what: no temporary file was made"
      fi
      check_outcome "$what" "$program" "$dir" "$expected" "$allowed"
      tmux_kill "$session"
      ((left > 0)) && check_next_write_cleans_up "$what" "$program" "$dir" "$number"
    done
  done
else
  echo "strace is not installed: the kills at exact moments are not tested"
fi

# --- Random moments, without strace --------------------------------------------------------

declare -A runs_of=([unnamed]=16 [named]=8)
# An unnamed file has a name only between its linking and the rename, a moment no random kill
# here is likely to meet; what it may leave there is the whole new file.
declare -A allowed_of=([unnamed]=whole [named]=beginning)
declare -A left_in=([unnamed]=0 [named]=0)
number=0
for way in unnamed named; do
  for program in wavcopre wavcoset; do
    declare -A seen=([old]=0 [new]=0 [broken]=0)
    before=$leftovers
    for ((run = 1; run <= runs_of[$way]; run++)); do
      number=$((number + 1))
      session="r$number"
      what="$program ($way) killed at random, run $run"
      dir="$(e2e_directory "$session")"
      run_program "$session" "$dir" "${path_of[$program]}" ${wrapper_of[$way]}
      pid="$(program_pid "$session")"
      # The key that starts the write goes out in the background; the kill follows after a
      # busy wait of random length, from nothing to some milliseconds, which spreads the kills
      # over the moments before, during and after the write.
      "${drive_of[$program]}" "$session" background
      spin=$((RANDOM % ${spin_limit:-6000}))
      for ((i = 0; i < spin; i++)); do :; done
      kill -KILL "$pid" 2>/dev/null
      wait
      wait_for_end "$pid"
      check_outcome "$what" "$program" "$dir" either "${allowed_of[$way]}"
      seen[$outcome]=$((seen[$outcome] + 1))
      tmux_kill "$session"
      ((left > 0)) && check_next_write_cleans_up "$what" "$program" "$dir" "$number"
    done
    left_in[$way]=$((left_in[$way] + leftovers - before))
    echo "$program ($way) killed at random ${runs_of[$way]} times: old file ${seen[old]}," \
      "new file ${seen[new]}, temporary files left $((leftovers - before))"
    unset seen
  done
done

echo "temporary files left by random kills: ${left_in[unnamed]} with an unnamed new file," \
  "${left_in[named]} with a named one; all of them, and those of the exact kills, were" \
  "removed by the next write ($cleaned checked)"
e2e_finish "interrupted writes end-to-end"
