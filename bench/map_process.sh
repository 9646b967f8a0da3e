#!/usr/bin/env bash
# The whole wavco map process with the shipped data, timed by hyperfine (Debian package): the
# 1-degree world map (64,800 paths) drawn to a PNG and the 0.5-degree grid's JSON (259,200
# cells), each on 1 job, on 4 jobs, on every core, and on 4 jobs held to 4 cores by taskset (as
# on a four-core computer). With a second wavco (an older build) each is timed for it too, for a
# before and after. Prints the medians and each speed-up over the one-job run.
#   bench/map_process.sh [BUILD_DIR] [OTHER_WAVCO] [RUNS]     (default: build, none, 15)
set -euo pipefail
cd "$(dirname "$0")/.."
wavco="${1:-build}/bin/wavco"
other="${2:-}"
runs="${3:-15}"
command -v hyperfine >/dev/null || { echo "map_process: hyperfine is not installed" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cores=$(nproc)
moment="--data data --date 2026-12-22 --time 12:00 --freq 14.1"

# Four runs of one question for one wavco: NAME PROGRAM ARGUMENTS...
commands=()
add_runs() {
  local name=$1 program=$2
  shift 2
  commands+=(--command-name "$name, 1 job" "$program $* --jobs 1"
             --command-name "$name, 4 jobs" "$program $* --jobs 4"
             --command-name "$name, $cores jobs" "$program $* --jobs $cores"
             --command-name "$name, 4 cores" "taskset -c 0-3 $program $* --jobs 4")
}
for program in "$wavco" ${other:+"$other"}; do
  label=$([ "$program" = "$wavco" ] && echo "this" || echo "other")
  add_runs "$label: 1-degree PNG" "$program" map $moment -o "$scratch/map.png"
done
hyperfine -N --warmup 2 --runs "$runs" --export-json "$scratch/png.json" "${commands[@]}" >/dev/null
commands=()
for program in "$wavco" ${other:+"$other"}; do
  label=$([ "$program" = "$wavco" ] && echo "this" || echo "other")
  add_runs "$label: 0.5-degree JSON" "$program" map $moment --grid 0.5 --format json \
    -o "$scratch/map.json"
done
hyperfine -N --warmup 1 --runs "$(( (runs + 2) / 3 ))" --export-json "$scratch/json.json" \
  "${commands[@]}" >/dev/null

python3 - "$scratch/png.json" "$scratch/json.json" "$cores" <<'PYTHON'
import json, sys
cores = sys.argv[3]
for path in sys.argv[1:3]:
    medians = {r["command"]: r["median"] * 1000 for r in json.load(open(path))["results"]}
    for command, median in medians.items():
        base = command.rsplit(", ", 1)[0]
        alone = medians[base + ", 1 job"]
        print(f"{command:<40} median {median:8.1f} ms   {alone / median:5.2f} x one job")
PYTHON
echo "($cores cores; load average $(cut -d' ' -f1-3 /proc/loadavg))"
