# shellcheck shell=bash
# Checks shared by the scripts that run the built wavco. Source it after setting $work (a
# scratch folder) and $data (the shipped data files); it offers:
#   fail TEXT                          count a failed check and say what failed
#   expect_equal WHAT ACTUAL EXPECTED
#   directory NAME                     a fresh folder in $work holding the shipped data files
#   finish NAME                        report; exit 1 if any check failed, else 0

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_equal() {
  [[ "$2" == "$3" ]] || fail "$1: got [$2], expected [$3]"
}

directory() {
  mkdir -p "$work/$1"
  cp "$data"/*.DAT "$data/WAVCOPRE.CFG" "$work/$1"/
  echo "$work/$1"
}

finish() {
  if ((failures > 0)); then
    echo "$1: $failures check(s) failed"
    exit 1
  fi
  echo "$1: all checks passed"
  exit 0
}
