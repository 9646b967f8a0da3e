#!/usr/bin/env python3
"""A bounded hostile trial of wavco serve, on loopback addresses only (127.0.0.1 to 127.0.0.5,
to be several clients), for the figures of its notes; a manual tool, not a test. Each attack
runs for --seconds while charts are asked all along by a client of its own address (a new
connection every tenth chart) and timed; wrk's attackers share 127.0.0.1, within the 64
connections the server keeps for one address, the slow clients have 127.0.0.2 and .3, the
framing cases 127.0.0.5:

  fuzz     a query fuzzer over every endpoint (wrk, 16 connections, random names and values)
  framing  smuggling and framing cases, over and over, each on a new connection (4 at once)
  slow     600 connections from one address dripping a byte of their head every second, and
           readers that ask for a 6 MB answer and read 1 KB a second
  flood    a flood of map pictures (wrk, 32 connections) and of charts (12)
  files    the configuration and the tables swapped, damaged and rewritten in place
  all      all of them at once

It prints for each attack the requests made and their statuses, the charts asked, their
median and longest latency and any that failed, then the server's peak memory (VmHWM), the
lines of its log that say an answer was cut, and whether it still answers. Needs wrk.

usage: serve_hostile_load.py WAVCO DATA_DIR [--seconds S] [--threads N]
"""

import argparse
import collections
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_lib import Server, copy_data, replace_file  # noqa: E402
from serve_load_lib import ChartAsker, closed_by_server  # noqa: E402

FUZZ_LUA = r"""
local paths = {"/api/chart", "/api/bands", "/api/openings", "/api/places", "/api/sunspots",
  "/api/plot.svg", "/api/plot.png", "/api/map.json", "/api/map.csv", "/api/map.png",
  "/api/map.svg", "/api/status", "/api/openapi.json", "/", "/dashboard.js", "/nope",
  "/api/../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd"}
local names = {"to", "from", "date", "time", "freq", "ssn", "flux", "band", "place", "list",
  "table", "open", "sort", "q", "size", "grid", "bogus", "TO", ""}
local values = {"LONDON", "home", "DM79lr", "95,0", "-33.9,151.2", "2026-12-22", "2026-02-29",
  "14:30", "25:00", "14.1", "60", "-1", "1e309", "NaN", "150", "cities", "muf", "800x480",
  "99999x99999", "0.1", "30", "%FF%FE", "%C0%AF", "%00", "%G1", "%", "a%0Ab", "<script>",
  "'; DROP", string.rep("A", 300), string.rep("%41", 100), "city:", "file9:X", ""}
local threads = {}
function setup(thread) table.insert(threads, thread) end
function init(args)
  counts = {}
  math.randomseed(os.time() + tonumber(tostring({}):match("0x(%x+)"), 16) % 100000)
end
function request()
  local path = paths[math.random(#paths)]
  local parts = {}
  for i = 1, math.random(0, 6) do
    parts[#parts + 1] = names[math.random(#names)] .. "=" .. values[math.random(#values)]
  end
  if #parts > 0 then path = path .. "?" .. table.concat(parts, "&") end
  return wrk.format("GET", path)
end
function response(status, headers, body)
  local key = tostring(status)
  if status == 503 and headers["Retry-After"] == nil then key = "503-without-Retry-After" end
  counts[key] = (counts[key] or 0) + 1
end
function done(summary, latency, requests)
  local total = {}
  for _, thread in ipairs(threads) do
    for key, count in pairs(thread:get("counts")) do total[key] = (total[key] or 0) + count end
  end
  for key, count in pairs(total) do io.write(string.format("status %s %d\n", key, count)) end
end
"""

FLOOD_LUA = FUZZ_LUA.replace("function request()", "function fuzz_request()") + r"""
function request()
  if PATHS == "maps" then
    return wrk.format("GET", string.format(
      "/api/map.png?grid=%d&time=%02d:%02d&size=600x360", ({2, 3, 5})[math.random(3)],
      math.random(0, 23), math.random(0, 59)))
  end
  return wrk.format("GET", string.format("/api/chart?to=%s&time=%02d:%02d",
    ({"LONDON", "TOKYO", "DM79lr", "JO22"})[math.random(4)], math.random(0, 23),
    math.random(0, 59)))
end
"""

FRAMING = [
    b"GET /api/status HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: 37\r\n\r\n"
    b"GET /nope HTTP/1.1\r\nHost: x\r\n\r\n",
    b"GET /api/status HTTP/1.1\r\nHost: x\r\nTransfer-Encoding : chunked\r\n\r\n0\r\n\r\n",
    b"GET /api/status HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
    b"GET /api/status HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello",
    b"GET /api/status HTTP/1.1\r\n\r\n",
    b"GET /api/status HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n",
    b"GET /api/status HTTP/1.1\r\nHost: x\rX: y\r\n\r\n",
    b"GET /api/status HTTP/1.1\r\n Host: x\r\n\r\n",
    b"GET /api/status HTTP/1.1\r\nHost: x\r\n" + b"".join(b"X%d: y\r\n" % i for i in range(3000))
    + b"\r\n",
    b"GET /api/status HTTP/1.1\r\nHost: x\r\nX-Big: " + b"B" * 200000 + b"\r\n\r\n",
    b"GET /api/chart?to=" + b"A" * 20000 + b" HTTP/1.1\r\nHost: x\r\n\r\n",
    b"POST /api/chart HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n",
    b"GET /api/status HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n",
    b"GET /api/status HTTP/2.0\r\nHost: x\r\n\r\n",
    b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03" + b"\x00" * 64,
    b"GET /api/places?q=\xc3\x28 HTTP/1.1\r\nHost: x\r\n\r\n",
]


def probe_target(i):
    return "/api/chart?to=%s&time=%02d:%02d" % (
        ["LONDON", "TOKYO", "city:SYDNEY", "JO22"][i % 4], i % 24, i % 60)


def chart_probe(server, stop):
    """Asks charts until stopped, timing each (a new connection every tenth), as a client of
    its own address, whatever the attackers hold."""
    return ChartAsker(server, stop, probe_target, timeout=30, source="127.0.0.4",
                      reconnect_every=10, pause=0.002)


def probe_failures(probe):
    """The charts not answered, by status or by the exception raised."""
    failures = collections.Counter(str(status) for status in probe.statuses if status != 200)
    failures.update(type(error).__name__ for error in probe.errors)
    return failures


def wrk(url, script, seconds, connections, paths="fuzz"):
    """Runs wrk with the script; (requests, statuses)."""
    with tempfile.NamedTemporaryFile("w", suffix=".lua", delete=False) as lua:
        lua.write("PATHS = %r\n" % paths + script)
    try:
        out = subprocess.run(["wrk", "-t2", "-c%d" % connections, "-d%ds" % seconds,
                              "--timeout", "30s", "-s", lua.name, url],
                             capture_output=True, text=True, timeout=seconds + 60).stdout
    finally:
        os.unlink(lua.name)
    statuses = collections.Counter()
    for key, count in re.findall(r"^status (\S+) (\d+)$", out, re.M):
        statuses[key] += int(count)
    found = re.search(r"(\d+) requests in", out)
    return (int(found.group(1)) if found else 0), statuses


def framing(server, seconds, workers=4):
    """The framing cases over and over from 127.0.0.5, each on a new connection read until the
    answer is whole or the server closes it (a second at most: a TLS hello is never a head)."""
    statuses = collections.Counter()
    lock = threading.Lock()
    deadline = time.monotonic() + seconds

    def work():
        while time.monotonic() < deadline:
            for request in FRAMING:
                try:
                    with server.socket("127.0.0.5", timeout=1) as sock:
                        sock.sendall(request)
                        reply = b""
                        while not Server._complete(reply):
                            chunk = sock.recv(65536)
                            if not chunk:
                                break
                            reply += chunk
                    key = reply[9:12].decode(errors="replace") or "closed"
                except OSError as error:
                    key = type(error).__name__
                with lock:
                    statuses[key] += 1

    threads = [threading.Thread(target=work) for _ in range(workers)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return sum(statuses.values()), statuses


def slow(server, seconds):
    statuses = collections.Counter()

    drips, readers = [], []
    for _ in range(600):
        try:
            sock = server.socket("127.0.0.2")
            sock.sendall(b"GET /api/status HTTP/1.1\r\nHost: x\r\n")
            drips.append(sock)
        except OSError:
            statuses["refused"] += 1
    for _ in range(8):
        sock = server.socket("127.0.0.3", receive_buffer=4096)  # reads 1 KB a second
        sock.sendall(b"GET /api/map.json?grid=1&date=2026-12-22&time=09:15 HTTP/1.1\r\n"
                     b"Host: x\r\n\r\n")
        readers.append(sock)
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        for sock in list(drips):
            try:
                sock.send(b"x")
                gone = closed_by_server(sock)
            except OSError:
                gone = True
            if gone:
                statuses["closed at once" if time.monotonic() - start < 2
                         else "closed later"] += 1
                drips.remove(sock)
        for sock in readers:
            try:
                sock.setblocking(False)
                sock.recv(1024)
            except (BlockingIOError, OSError):
                pass
        time.sleep(1)
    statuses["still open at the end"] = len(drips)
    for sock in drips + readers:
        sock.close()
    return 600 + len(readers), statuses


def files(server, folder, seconds):
    statuses = collections.Counter()
    config = os.path.join(folder, "WAVCOPRE.CFG")
    table = os.path.join(folder, "SUNSPOT.DAT")
    cities = os.path.join(folder, "CTYFL200.DAT")
    good = {path: open(path, "rb").read() for path in (config, table, cities)}
    secret = os.path.join(folder, "secret")
    with open(secret, "w") as lines:
        lines.write("".join("user%d:$y$SECRET:19700:0:99999:7:::\n" % i for i in range(20)))

    def link(path, to):
        os.symlink(to, path + ".new")
        os.replace(path + ".new", path)

    def sparse(path):
        with open(path + ".new", "wb") as nuls:
            nuls.truncate(2 << 30)
        os.replace(path + ".new", path)

    swaps = [
        lambda: replace_file(config, good[config].replace(b"SAN ANTONIO, TX", b"DENVER, CO")),
        lambda: link(config, secret),
        lambda: replace_file(config, good[config]),
        lambda: replace_file(table, good[table][:500]),
        lambda: replace_file(table, b""),
        lambda: sparse(table),
        lambda: link(table, "CTYFL200.DAT"),
        lambda: replace_file(table, good[table]),
    ]
    deadline = time.monotonic() + seconds
    made = 0
    while time.monotonic() < deadline:
        swaps[made % len(swaps)]()
        made += 1
        # A rewrite in place between the swaps, in pieces 50 ms apart.
        with open(cities, "r+b") as rewritten:
            rewritten.truncate(0)
            for piece in range(0, len(good[cities]), 2500):
                rewritten.write(good[cities][piece:piece + 2500])
                rewritten.flush()
                time.sleep(0.05)
        found = json.loads(server.get("/api/places?q=YELLOWKNIFE")[2])["places"]
        statuses["places whole" if len(found) == 1 else "places missing"] += 1
        document = json.loads(server.get("/api/status")[2])
        statuses["status shows a secret" if "SECRET" in json.dumps(document) else "status"] += 1
    for path, data in good.items():
        replace_file(path, data)
    return made, statuses


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wavco")
    parser.add_argument("data")
    parser.add_argument("--seconds", type=int, default=8)
    parser.add_argument("--threads", type=int, default=4)
    arguments = parser.parse_args()
    if shutil.which("wrk") is None:
        sys.exit("serve_hostile_load: wrk is not installed")
    folder = copy_data(arguments.data)
    server = Server(arguments.wavco, folder, "--threads", str(arguments.threads))
    url = "http://%s:%d" % (server.host, server.port)
    seconds = arguments.seconds
    slow_seconds = max(seconds, 13)  # past the head's deadline and the idle timeout

    attacks = {
        "none": lambda: time.sleep(seconds) or (0, collections.Counter()),
        "fuzz": lambda: wrk(url, FUZZ_LUA, seconds, 16),
        "framing": lambda: framing(server, seconds),
        "slow": lambda: slow(server, slow_seconds),
        "flood": lambda: merged(wrk_pair(url, seconds)),
        "files": lambda: files(server, folder, seconds),
    }

    def wrk_pair(url, seconds):
        results = {}
        threads = [threading.Thread(target=lambda k=k, c=c: results.__setitem__(
            k, wrk(url, FLOOD_LUA, seconds, c, k))) for k, c in (("maps", 32), ("charts", 12))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        return list(results.values())

    def merged(results):
        total, statuses = 0, collections.Counter()
        for count, counter in results:
            total += count
            statuses.update(counter)
        return total, statuses

    def everything():
        results = {}
        jobs = {name: attacks[name] for name in ("fuzz", "framing", "slow", "flood", "files")}
        threads = [threading.Thread(target=lambda n=n, j=j: results.__setitem__(n, j()))
                   for n, j in jobs.items()]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        return merged(results.values())

    attacks["all"] = everything
    print("wavco serve --threads %d on %d cores, %d s an attack"
          % (arguments.threads, os.cpu_count(), seconds))
    print("%-8s %9s %7s %10s %10s  %s" % ("attack", "requests", "charts", "median ms",
                                         "longest ms", "statuses; charts that failed"))
    total = 0
    for name, attack in attacks.items():
        stop = threading.Event()
        probe = chart_probe(server, stop)
        probe.start()
        count, statuses = attack()
        stop.set()
        probe.join(timeout=60)
        total += count + len(probe.latencies)
        latencies = sorted(probe.latencies) or [float("nan")]
        print("%-8s %9d %7d %10.2f %10.2f  %s; %s" % (
            name, count, len(probe.latencies), statistics.median(latencies) * 1000,
            latencies[-1] * 1000, dict(sorted(statuses.items())),
            dict(probe_failures(probe)) or "none"))
    print("requests in all: %d" % total)
    print("peak memory of the server (VmHWM): %d KiB" % server.peak_rss_kib())
    with open(server.log_path) as log:
        text = log.read()
    print("log lines of answers cut short: %d; of connections closed for their head: %d"
          % (text.count(" cut: ") - text.count("request's head"), text.count("request's head")))
    alive = server.get("/api/status")[0] == 200
    status, _ = server.stop()
    print("answering at the end: %s; exit status on SIGTERM: %d" % (alive, status))
    shutil.rmtree(folder)


if __name__ == "__main__":
    main()
