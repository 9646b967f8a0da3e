#!/usr/bin/env bash
# The whole wavco map process with the shipped data: the 1-degree world map (64,800 paths) at
# one moment, drawn to a PNG, on one job and on every core, timed by hyperfine (Debian package).
#   bench/map_process.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
wavco="${1:-build}/bin/wavco"
command -v hyperfine >/dev/null || { echo "map_process: hyperfine is not installed" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
map=("$wavco" map --data data --date 2026-12-22 --time 12:00 --freq 14.1 -o "$scratch/map.png")
hyperfine --warmup 2 --runs 15 --export-json "$scratch/times.json" \
  --command-name "map, 1 job" "${map[*]} --jobs 1" \
  --command-name "map, $(nproc) jobs" "${map[*]} --jobs $(nproc)" \
  --command-name "map csv, $(nproc) jobs" \
  "$wavco map --data data --date 2026-12-22 --time 12:00 --format csv -o $scratch/map.csv"
python3 - "$scratch/times.json" <<'PYTHON'
import json, sys
for result in json.load(open(sys.argv[1]))["results"]:
    print(f"{result['command']}: median {result['median'] * 1000:.1f} ms")
PYTHON
