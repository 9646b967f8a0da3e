#!/usr/bin/env bash
# Whole-process runs of wavco on the shipped data with hyperfine (Debian package hyperfine):
# one path's chart and bands, the openings to every city, a place look-up.
#   bench/wavco_bench.sh build/bin/wavco data [hyperfine options...]
# Prints hyperfine's summary and the median of each run in milliseconds.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 WAVCO DATA_DIR [hyperfine options...]" >&2
  exit 2
fi
wavco=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
data=$2
shift 2
export="$(mktemp)"
trap 'rm -f "$export"' EXIT
moment="--date 2026-12-22 --time 06:05"
hyperfine --warmup 20 --runs 300 -N --export-json "$export" "$@" \
  -n "chart, one path" "$wavco chart LONDON --data $data $moment" \
  -n "bands, one path" "$wavco bands LONDON --data $data $moment" \
  -n "openings --cities" "$wavco openings --cities --data $data $moment" \
  -n "places TOKYO" "$wavco places TOKYO --data $data"
python3 - "$export" <<'PY'
import json, sys
for result in json.load(open(sys.argv[1]))["results"]:
    print(f'{result["command"]:<20} median {result["median"] * 1000:.2f} ms')
PY
