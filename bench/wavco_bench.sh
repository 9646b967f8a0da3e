#!/usr/bin/env bash
# Whole-process runs of wavco on the shipped data with hyperfine (Debian package hyperfine):
# one path's chart and bands, the openings to every city, a place look-up, the sunspot table's
# coverage and its import from the shipped SILSO samples (into a copy of the table, which the
# first run leaves unchanged, so the later ones read, merge and compare without writing).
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
table="$(mktemp -d)"
trap 'rm -rf "$export" "$table"' EXIT
cp "$data/SUNSPOT.DAT" "$table/"
silso="$(cd "$(dirname "$0")/../tests/sunspots/silso" && pwd)"
moment="--date 2026-12-22 --time 06:05"
command -v hyperfine >/dev/null || { echo "wavco_bench: hyperfine is not installed (Debian package hyperfine)" >&2; exit 1; }
hyperfine --warmup 20 --runs 300 -N --export-json "$export" "$@" \
  -n "chart, one path" "$wavco chart LONDON --data $data $moment" \
  -n "bands, one path" "$wavco bands LONDON --data $data $moment" \
  -n "openings --cities" "$wavco openings --cities --data $data $moment" \
  -n "places TOKYO" "$wavco places TOKYO --data $data" \
  -n "sunspots" "$wavco sunspots --data $data --date 2026-12-22" \
  -n "sunspots import" "$wavco sunspots import --data $table \
$silso/SILSO_SN_ms_tot_V2.0_2016-2026.csv $silso/SILSO_KFprediCM_issued_2026-10.txt"
python3 - "$export" <<'PY'
import json, sys
for result in json.load(open(sys.argv[1]))["results"]:
    print(f'{result["command"]:<20} median {result["median"] * 1000:.2f} ms')
PY
