#!/usr/bin/env bash
# wavcopre's R and wavcoset's write killed in the middle, in a real 80x25 terminal. Under
# strace the program is killed exactly at each step of the replacement (the temporary file just
# made, written but not synced, synced but not renamed, renamed) and stopped by SIGTERM before
# the rename; without strace it is killed by SIGKILL at random moments around the write. Each
# time the file is either the old one or the complete new one, byte for byte; the only other
# file an interrupted write may leave is its temporary ".wavco-XXXXXX", holding a beginning of
# the new bytes. Where strace is missing, only the random kills run.
# Usage: interrupted_writes_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data

source "$(dirname "$0")/e2e_lib.sh"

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
# new one; anything else in DIR must be a temporary file holding a beginning of the new bytes.
# EXPECTED is old, new or either. Sets outcome to old, new or broken; counts the temporary
# files left.
outcome=""
check_outcome() {
  local what="$1" program="$2" dir="$3" expected="$4"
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
  for name in $(files_in "$dir"); do
    [[ " $shipped " == *" $name "* ]] && continue
    if [[ "$name" =~ ^\.wavco-[A-Za-z0-9]{6}$ ]]; then
      size="$(stat -c %s "$dir/$name")"
      cmp -s -n "$size" "$dir/$name" "$new" ||
        fail "$what: the temporary $name is not a beginning of the new bytes"
      leftovers=$((leftovers + 1))
      echo "$what: $file is the $outcome one; left: $name of $size bytes"
    else
      fail "$what: unexpected file $name"
    fi
  done
  for name in $shipped; do
    [[ "$name" == "$file" ]] && continue
    cmp -s "$dir/$name" "$data/$name" || fail "$what: $name changed"
  done
}

wait_for_end() {
  local pid="$1" tries=200
  while ((tries-- > 0)) && kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "process $pid did not end"
}

# --- Exact moments, under strace -----------------------------------------------------------

renames="rename,renameat,renameat2"
# moment, what strace does there, the file expected afterwards. SIGTERM may be held back
# until the replacement is complete, so either file is right after it.
moments=(
  "made|fchmod:signal=SIGKILL|old"
  "written|fsync:signal=SIGKILL|old"
  "synced|$renames:signal=SIGKILL|old"
  "renamed|$renames:delay_exit=5000000|new"
  "terminated|fsync:signal=SIGTERM|either"
)
if command -v strace >/dev/null 2>&1 && strace -qq -o /dev/null true 2>/dev/null; then
  number=0
  for program in wavcopre wavcoset; do
    for entry in "${moments[@]}"; do
      IFS='|' read -r moment injection expected <<<"$entry"
      number=$((number + 1))
      session="x$number"
      what="$program killed when the temporary file is $moment"
      dir="$(e2e_directory "$session")"
      run_program "$session" "$dir" "${path_of[$program]}" \
        strace -f -qq -o "$TMUX_WORK/$session.trace" -e trace=openat,fchmod,fsync,$renames \
        -e inject="$injection"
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
      grep -q 'openat(.*\.wavco-' "$TMUX_WORK/$session.trace" ||
        fail "$what: no temporary file was made"
      check_outcome "$what" "$program" "$dir" "$expected"
      tmux_kill "$session"
    done
  done
else
  echo "strace is not installed: the kills at exact moments are not tested"
fi

# --- Random moments, without strace --------------------------------------------------------

runs=16
for program in wavcopre wavcoset; do
  declare -A seen=([old]=0 [new]=0 [broken]=0)
  before=$leftovers
  for ((run = 1; run <= runs; run++)); do
    session="r$program$run"
    dir="$(e2e_directory "$session")"
    run_program "$session" "$dir" "${path_of[$program]}"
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
    check_outcome "$program killed at random, run $run" "$program" "$dir" either
    seen[$outcome]=$((seen[$outcome] + 1))
    tmux_kill "$session"
  done
  echo "$program killed at random $runs times: old file ${seen[old]}, new file ${seen[new]}," \
    "temporary files left $((leftovers - before))"
  unset seen
done

echo "temporary files left by interrupted writes: $leftovers"
e2e_finish "interrupted writes end-to-end"
