#!/usr/bin/env bash
# The start-up of wavco against /bin/true with hyperfine (Debian package hyperfine): wavco
# --version and wavco chart LONDON --format json, for one wavco or for two side by side (before
# and after a change). The commands take turns: ROUNDS rounds, each a hyperfine run of every
# command, so that a change in the machine's load falls on all of them alike. Prints the median
# of each command over all rounds, and its ratio to the median of /bin/true.
#   bench/startup_ratio.sh WAVCO [OTHER_WAVCO] [DATA_DIR]   (DATA_DIR default: data)
#   ROUNDS=10 RUNS=200 bench/startup_ratio.sh build/bin/wavco
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 WAVCO [OTHER_WAVCO] [DATA_DIR]" >&2
  exit 2
fi
command -v hyperfine >/dev/null || { echo "startup_ratio: hyperfine is not installed (Debian package hyperfine)" >&2; exit 1; }
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
programs=("$(absolute "$1")")
data="data"
if [ $# -ge 2 ] && [ -x "$2" ] && [ ! -d "$2" ]; then
  programs+=("$(absolute "$2")")
  data="${3:-data}"
else
  data="${2:-data}"
fi
data="$(cd "$data" && pwd)"
rounds="${ROUNDS:-10}"
runs="${RUNS:-200}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

commands=(-n "/bin/true" "/bin/true")
for i in "${!programs[@]}"; do
  label="wavco"
  [ "${#programs[@]}" -gt 1 ] && label="wavco $((i + 1))"
  commands+=(-n "$label --version" "${programs[$i]} --version")
  commands+=(-n "$label chart json" "${programs[$i]} chart LONDON --data $data --format json")
done
for ((round = 1; round <= rounds; round++)); do
  hyperfine -N --warmup 20 --runs "$runs" --style none --export-json "$work/round$round.json" \
    "${commands[@]}" >/dev/null
done

python3 - "$work" "${programs[@]}" <<'PY'
import glob, json, os, statistics, sys
times = {}
order = []
for path in sorted(glob.glob(os.path.join(sys.argv[1], "round*.json"))):
    for result in json.load(open(path))["results"]:
        name = result["command"]
        if name not in times:
            order.append(name)
            times[name] = []
        times[name].extend(result["times"])
for i, program in enumerate(sys.argv[2:], 1):
    print(f"wavco {i}: {program}" if len(sys.argv) > 3 else f"wavco: {program}")
baseline = statistics.median(times["/bin/true"])
print(f"{os.cpu_count()} cores; medians of {len(times['/bin/true'])} runs each")
for name in order:
    median = statistics.median(times[name])
    print(f"{name:<26} median {median * 1000:7.3f} ms   {median / baseline:5.2f} x /bin/true")
PY
