#!/usr/bin/env bash
# wavco serve against whole runs of wavco, on 127.0.0.1 only (wrk and hyperfine, Debian):
#   1. the median latency of a served chart over one keep-alive connection, over 40 varied
#      paths, against the median whole-process `wavco chart` for the same paths;
#   2. chart throughput with 32 connections for 1, 2, 4, 8 and 15 server threads.
#   bench/serve_bench.sh build/bin/wavco data
# Each step is bounded in time (a few seconds each).
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 WAVCO DATA_DIR" >&2
  exit 2
fi
wavco=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
data=$(cd "$2" && pwd)
for tool in wrk hyperfine; do
  command -v $tool >/dev/null || { echo "serve_bench: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
server=
stop_server() {
  if [ -n "$server" ]; then kill -TERM "$server" 2>/dev/null || true; wait "$server" || true; fi
  server=
}
trap 'stop_server; rm -rf "$work"' EXIT

# Forty paths: ten far ends at four moments, each its own question.
places=(LONDON TOKYO city:SYDNEY DM79lr -22.9,-43.2 JO22 PARIS QF56 MOSCOW HONOLULU)
times=(00:15 06:30 12:45 18:00)
printf 'local paths = {\n' > "$work/paths.lua"
: > "$work/commands"
for place in "${places[@]}"; do
  for time in "${times[@]}"; do
    printf '  "/api/chart?to=%s&date=2026-12-22&time=%s",\n' "$place" "$time" >> "$work/paths.lua"
    printf '%s chart %s --data %s --date 2026-12-22 --time %s --format json\n' \
      "$wavco" "$place" "$data" "$time" >> "$work/commands"
  done
done
cat >> "$work/paths.lua" <<'LUA'
}
local i = 0
request = function()
  i = i % #paths + 1
  return wrk.format("GET", paths[i])
end
LUA

start_server() {
  "$wavco" serve --listen 127.0.0.1:0 --data "$data" --threads "$1" --log /dev/null \
    > "$work/url" 2> "$work/err" &
  server=$!
  for _ in $(seq 100); do grep -q http "$work/url" && break; sleep 0.05; done
  url=$(sed -n 's/.*at \(http[^ ]*\)\/$/\1/p' "$work/url")
}

echo "== served chart, one keep-alive connection, 40 paths"
start_server 1
wrk -t1 -c1 -d5s --latency -s "$work/paths.lua" "$url" | tee "$work/latency"
stop_server

echo "== whole-process wavco chart, the same 40 paths"
mapfile -t commands < "$work/commands"
args=()
for c in "${commands[@]}"; do args+=("$c"); done
hyperfine -N --warmup 5 --runs 10 --export-json "$work/process.json" "${args[@]}" > /dev/null
python3 - "$work/process.json" "$work/latency" <<'PY'
import json, re, statistics, sys
runs = [t for r in json.load(open(sys.argv[1]))["results"] for t in r["times"]]
process = statistics.median(runs) * 1e6
text = open(sys.argv[2]).read()
m = re.search(r"50%\s+([\d.]+)(us|ms|s)", text)
served = float(m.group(1)) * {"us": 1, "ms": 1e3, "s": 1e6}[m.group(2)]
print("median whole process: %.0f us; median served: %.0f us; ratio %.3f"
      % (process, served, served / process))
PY

echo "== throughput, 32 connections"
for threads in 1 2 4 8 15; do
  start_server "$threads"
  rate=$(wrk -t4 -c32 -d4s -s "$work/paths.lua" "$url" | sed -n 's/Requests\/sec: *//p')
  echo "threads $threads: $rate requests/s"
  stop_server
done
