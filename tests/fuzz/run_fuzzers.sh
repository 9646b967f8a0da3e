#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in BUILD_DIR and runs each for SECONDS_PER_TARGET on a
# copy of its seed corpus (the committed one stays as it is). Prints the executions of each
# target; an input that crashes, times out, leaks or breaks an invariant is kept under
# BUILD_DIR/fuzz-findings/<target>/ and makes the script exit non-zero.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS_PER_TARGET" >&2
  exit 2
fi
# An absolute build folder, since a target may change its working directory (the arguments'
# target runs wavco in a folder of data files) after libFuzzer has started reading the corpus.
mkdir -p "$1"
build=$(cd "$1" && pwd)
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DWAVCO_FUZZ=ON -DWAVCO_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_targets >/dev/null
# The targets tests/fuzz/CMakeLists.txt lists, one name a line.
mapfile -t targets <"$build/fuzz/targets.txt"
if [ ${#targets[@]} -eq 0 ]; then
  echo "$0: no fuzz targets in $build/fuzz/targets.txt" >&2
  exit 1
fi

status=0
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  findings="$build/fuzz-findings/$target"
  log="$build/fuzz-findings/$target.log"
  rm -rf "$corpus" "$findings"
  mkdir -p "$corpus" "$findings"
  cp "$here/corpus/$target"/* "$corpus"/
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$target: ${runs:-0} executions in ${seconds}s: $result"
done
exit $status
