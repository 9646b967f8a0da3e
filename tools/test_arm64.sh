#!/usr/bin/env bash
# The arm64 build, tested on this machine: cross-builds the unit and screen tests and wavco
# for arm64 (cmake/aarch64.cmake) in build-arm64/, runs the tests with ctest under
# qemu-user-static, then compares the arm64 wavco with the amd64 one over a table of charts,
# band tables, openings and a world map grid. Every text form must be the same bytes on both;
# the JSON forms must agree in everything but the exact floats, whose differences are counted
# and reported (arm64's long double is binary128, not x87's 80 bits).
#   tools/test_arm64.sh
# WAVCO_JOBS=N sets the parallel jobs (default: all cores). The amd64 wavco is that of build/
# (./test's build), brought up to date or configured as ./test configures it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
wavco_ensure_packages "${wavco_build_packages[@]}" python3
wavco_ensure_arm64_packages

jobs="${WAVCO_JOBS:-$(nproc)}"
build=build-arm64
host=build
qemu="$(command -v qemu-aarch64-static)"
# The test programs of the unit and screen tests, as tests/*/CMakeLists.txt declare them
# (wavco_test), and their tests as ctest names them.
mapfile -t test_programs < <(sed -n 's/^wavco_test(\([a-z0-9_]*\).*/\1/p' tests/*/CMakeLists.txt)
test_names="^($(IFS='|'; echo "${test_programs[*]}"))\\."

echo "== cross-build for arm64"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVCO_WERROR=ON -DWAVCO_BENCH=OFF >/dev/null
# Each test program's tests are listed by running it under the emulator after it is linked.
cmake --build "$build" -j"$jobs" --target wavco "${test_programs[@]}" >/dev/null

echo "== unit and screen tests under $(basename "$qemu")"
log="$build/arm64-tests.log"
if ! ctest --test-dir "$build" -R "$test_names" -j"$jobs" --output-on-failure >"$log" 2>&1; then
  grep -v ' Passed ' "$log"
  echo "arm64: the unit and screen tests failed under emulation (all of it in $log)"
  exit 1
fi
tail -n 3 "$log"

echo "== arm64 wavco against amd64 wavco"
if [[ ! -f "$host/CMakeCache.txt" ]]; then
  cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVCO_WERROR=ON >/dev/null
fi
cmake --build "$host" -j"$jobs" --target wavco >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$PWD/data"
# Paths long and short, over the poles and to the antipodes, at the solstices and equinoxes,
# at low and high solar activity; whole tables of openings; a map grid of 1 degree.
cases=(
  "chart LONDON --date 2026-12-22 --time 14:30"
  "chart city:TOKYO --date 2027-06-21 --time 00:00 --ssn 150"
  "chart -33.9,151.2 64.8,-147.7 --date 2025-03-20 --time 06:15 --flux 300"
  "chart -89.9,0 89.9,180 --date 2026-01-01 --time 12:00 --ssn 0"
  "chart 29.4,-98.5 29.5,-98.4 --date 2026-09-22 --time 23:59 --freq 3.5"
  "chart 0,0 0,180 --date 2027-09-30 --time 18:45 --ssn 300 --freq 50"
  "bands city:SYDNEY --date 2026-12-22 --time 08:00"
  "bands JO22 FN31 --date 2027-03-01 --time 18:00 --ssn 250"
  "openings --cities --date 2026-12-22 --time 18:00 --freq 21.2"
  "openings --nations --date 2027-06-21 --time 03:00 --freq 7.1 --ssn 20"
  "openings --states --from IO91 --date 2026-06-01 --time 12:00 --freq 28.5"
  "openings --list 1 --date 2026-03-20 --time 09:10 --flux 64"
  "map --grid 1 --date 2026-12-22 --time 14:30 --freq 14.1"
)
failures=0
number=0
for case in "${cases[@]}"; do
  number=$((number + 1))
  read -ra arguments <<<"$case"
  forms=(json)
  [[ "${arguments[0]}" != map ]] && forms=(text json)
  for form in "${forms[@]}"; do
    for side in amd64 arm64; do
      runner=()
      program="$host/bin/wavco"
      [[ "$side" == arm64 ]] && runner=("$qemu") && program="$build/bin/wavco"
      if ! (cd "$work" && "${runner[@]}" "$OLDPWD/$program" "${arguments[@]}" --data "$data" \
            --format "$form" >"$work/$number.$side.$form" 2>"$work/$number.$side.err"); then
        echo "FAIL: wavco $case --format $form on $side: $(cat "$work/$number.$side.err")"
        failures=$((failures + 1))
      fi
    done
    if [[ "$form" == text ]] && ! cmp -s "$work/$number.amd64.text" "$work/$number.arm64.text"; then
      echo "FAIL: wavco $case: the text differs"
      diff "$work/$number.amd64.text" "$work/$number.arm64.text" | head -n 6
      failures=$((failures + 1))
    fi
  done
done

# The JSON documents value by value: everything but the floats the same, the floats counted.
python3 - "$work" "${#cases[@]}" <<'PYTHON' || failures=$((failures + 1))
import json, sys
work, count = sys.argv[1], int(sys.argv[2])
compared = differing = 0
mismatches = []

def walk(a, b, where):
    global compared, differing
    if isinstance(a, float) or isinstance(b, float):
        if isinstance(a, (int, float)) and isinstance(b, (int, float)):
            compared += 1
            if a != b:
                differing += 1
                if differing <= 5:
                    print(f"  differs: {where}: {a!r} on amd64, {b!r} on arm64")
            return
    if type(a) is not type(b):
        mismatches.append(f"{where}: {a!r} against {b!r}")
    elif isinstance(a, dict):
        if a.keys() != b.keys():
            mismatches.append(f"{where}: fields {sorted(a)} against {sorted(b)}")
        for key in a.keys() & b.keys():
            walk(a[key], b[key], f"{where}.{key}")
    elif isinstance(a, list):
        if len(a) != len(b):
            mismatches.append(f"{where}: {len(a)} items against {len(b)}")
        for i, (x, y) in enumerate(zip(a, b)):
            walk(x, y, f"{where}[{i}]")
    elif a != b:
        mismatches.append(f"{where}: {a!r} against {b!r}")
    elif isinstance(a, (int, float)):
        compared += 1

for number in range(1, count + 1):
    with open(f"{work}/{number}.amd64.json") as amd64, open(f"{work}/{number}.arm64.json") as arm64:
        walk(json.load(amd64), json.load(arm64), f"case {number}")
for line in mismatches[:10]:
    print("FAIL:", line)
print(f"JSON: {compared} numbers compared, {differing} exact floats differ between amd64 and arm64")
sys.exit(1 if mismatches else 0)
PYTHON

if ((failures > 0)); then
  echo "arm64: $failures check(s) failed"
  exit 1
fi
echo "arm64: the tests pass under emulation, and the ${#cases[@]} cases give the same text forms"
