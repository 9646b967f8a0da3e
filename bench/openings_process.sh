#!/usr/bin/env bash
# The whole wavco openings process on the shipped data, timed by hyperfine (Debian package):
# a place look-up for scale, the openings to every city, and 10,000 stations of an ADIF log
# (made here, the same every time) on every core and on one job, as text and as JSON lines;
# then 100,000 stations as JSON on 1 job, 4 jobs, every core and 4 jobs held to 4 cores by
# taskset (as on a four-core computer), with each speed-up over the one-job run. With a second
# wavco (an older build) it is timed on the cities, on the same 10,000 places given as
# arguments and on the 100,000 stations, for a before and after.
#   bench/openings_process.sh [BUILD_DIR] [OTHER_WAVCO]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
wavco="${1:-build}/bin/wavco"
other="${2:-}"
command -v hyperfine >/dev/null || { echo "openings_process: hyperfine is not installed" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cores=$(nproc)
moment="--data data --date 2026-12-22 --time 06:05"
# QSOs with 6-character locators spread over the world, from a fixed linear congruential
# sequence: COUNT LOG PLACES.
make_log() {
  awk -v count="$1" -v places="$3" 'BEGIN {
    print "bench log"; print "<ADIF_VER:5>3.1.4 <EOH>"
    x = 23; letters = "ABCDEFGHIJKLMNOPQR"; small = "abcdefghijklmnopqrstuvwx"
    for (i = 0; i < count; i++) {
      grid = ""
      for (k = 0; k < 6; k++) {
        x = (x * 1103515245 + 12345) % 2147483648
        r = int(x / 65536)
        if (k < 2) grid = grid substr(letters, r % 18 + 1, 1)
        else if (k < 4) grid = grid (r % 10)
        else grid = grid substr(small, r % 24 + 1, 1)
      }
      call = sprintf("K%dX%05d", i % 10, i)
      printf "<CALL:%d>%s <GRIDSQUARE:6>%s <BAND:3>20m <MODE:3>SSB <EOR>\n", length(call), call, grid
      print grid > places
    }
  }' >"$2"
}
make_log 10000 "$scratch/log.adi" "$scratch/places.txt"
make_log 100000 "$scratch/log100k.adi" "$scratch/places100k.txt"
runs=(
  --command-name "places TOKYO" "$wavco places TOKYO --data data"
  --command-name "openings --cities" "$wavco openings --cities $moment"
  --command-name "10000 stations, all cores" "$wavco openings --file $scratch/log.adi $moment"
  --command-name "10000 stations, jsonl" \
  "$wavco openings --file $scratch/log.adi $moment --format jsonl"
  --command-name "10000 stations, 1 job" "$wavco openings --file $scratch/log.adi $moment --jobs 1"
)
if [ -n "$other" ]; then
  runs+=(
    --command-name "other: openings --cities" "$other openings --cities $moment"
    --command-name "other: 10000 places as arguments" \
    "$other openings $moment $(tr '\n' ' ' <"$scratch/places.txt")"
  )
fi
hyperfine -N --warmup 5 --runs 40 --export-json "$scratch/times.json" "${runs[@]}" >/dev/null

# 100,000 stations, each wavco on 1, 4 and all jobs and on 4 cores.
many=()
for program in "$wavco" ${other:+"$other"}; do
  label=$([ "$program" = "$wavco" ] && echo "100000 stations" || echo "other: 100000 stations")
  command="$program openings --file $scratch/log100k.adi $moment --format json"
  many+=(--command-name "$label, 1 job" "$command --jobs 1"
         --command-name "$label, 4 jobs" "$command --jobs 4"
         --command-name "$label, $cores jobs" "$command --jobs $cores"
         --command-name "$label, 4 cores" "taskset -c 0-3 $command --jobs 4")
done
hyperfine -N --warmup 1 --runs 10 --export-json "$scratch/many.json" "${many[@]}" >/dev/null

python3 - "$scratch/times.json" "$scratch/many.json" <<'PYTHON'
import json, sys
medians = {r["command"]: r["median"] * 1000 for r in json.load(open(sys.argv[1]))["results"]}
for command, median in medians.items():
    print(f"{command:<44} median {median:8.2f} ms")
places, cities = medians["places TOKYO"], medians["openings --cities"]
print(f"openings --cities / places TOKYO:          {cities / places:.2f} (goal at most 1.6)")
print(f"10000 stations / openings --cities:        "
      f"{medians['10000 stations, all cores'] / cities:.2f} (goal at most 8)")
many = {r["command"]: r["median"] * 1000 for r in json.load(open(sys.argv[2]))["results"]}
for command, median in many.items():
    alone = many[command.rsplit(", ", 1)[0] + ", 1 job"]
    print(f"{command:<44} median {median:8.2f} ms   {alone / median:5.2f} x one job")
PYTHON
echo "($cores cores; load average $(cut -d' ' -f1-3 /proc/loadavg))"
