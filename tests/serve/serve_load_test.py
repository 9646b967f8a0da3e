#!/usr/bin/env python3
"""wavco serve under bounded load, on loopback addresses only (127.0.0.1 to 127.0.0.3, to be
several clients): slow clients dripping their heads, a flood of maps and files replaced, each
while charts are asked and answered. Every part stops by itself within
a few seconds; the server's peak memory is printed at the end.

usage: serve_load_test.py WAVCO DATA_DIR
"""

import json
import os
import shutil
import sys
import threading
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_lib import Server, copy_data, replace_file  # noqa: E402
from serve_load_lib import ChartAsker, closed_by_server  # noqa: E402

WAVCO, DATA = sys.argv[1:3]
PLACES = ["LONDON", "TOKYO", "city:SYDNEY", "DM79lr", "-22.9,-43.2", "JO22", "Anchorage, AK",
          "PARIS", "QF56", "home"]


def chart_target(i):
    return "/api/chart?" + urllib.parse.urlencode(
        {"to": PLACES[i % len(PLACES)], "time": "%02d:%02d" % (i % 24, i % 60),
         "freq": str(3 + i % 25)})


class Load(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = copy_data(DATA)
        cls.server = Server(WAVCO, cls.folder, "--threads", "4")

    @classmethod
    def tearDownClass(cls):
        print("peak RSS of the server: %d KiB" % cls.server.peak_rss_kib(), file=sys.stderr)
        status, seconds = cls.server.stop()
        shutil.rmtree(cls.folder)
        assert status == 0

    def charts_while(self, load, askers=2, new_connections=False):
        stop = threading.Event()
        # Each chart must be answered within the client's (generous) timeout.
        threads = [ChartAsker(self.server, stop, chart_target, timeout=10,
                              reconnect_every=1 if new_connections else None, limit=5000)
                   for _ in range(askers)]
        for thread in threads:
            thread.start()
        try:
            load()
        finally:
            stop.set()
            for thread in threads:
                thread.join(timeout=20)
        for thread in threads:
            self.assertEqual(thread.errors, [])
            self.assertGreater(len(thread.statuses), 20)
            self.assertEqual(set(thread.statuses), {200})

    def test_slow_clients_are_bounded(self):
        """One address opening more connections than the server holds, each dripping a byte of
        its head every second: the server keeps 64 of that address, closes each when its head
        is not whole within 10 s, and answers the charts of other clients (each on a new
        connection) and the slow clients that finish their head in time, all along. About
        12 s; every socket is closed at the end."""
        state = {}

        def attack():
            start = time.monotonic()
            dripping = [self.server.socket("127.0.0.2") for _ in range(520)]
            finishing = [self.server.socket("127.0.0.3") for _ in range(10)]
            for sock in dripping + finishing:
                try:
                    sock.sendall(b"GET /api/status HTTP/1.1\r\nHost: x\r\n")
                except OSError:
                    pass
            time.sleep(1)
            held = [sock for sock in dripping if not closed_by_server(sock)]
            state["held"] = len(held)
            closed_at = {}
            step = 0
            while time.monotonic() - start < 12.5 and len(closed_at) < len(held):
                for i, sock in enumerate(held):
                    if i in closed_at:
                        continue
                    try:
                        sock.send(b"x")  # one byte of a header field that never ends
                    except OSError:
                        closed_at[i] = time.monotonic() - start
                        continue
                    if closed_by_server(sock):
                        closed_at[i] = time.monotonic() - start
                if step == 2:
                    # These finish their head within the deadline and are answered.
                    state["finished"] = []
                    for sock in finishing:
                        sock.sendall(b"\r\n")
                        state["finished"].append(sock.recv(12))
                step += 1
                time.sleep(1)
            state["closed_at"] = sorted(closed_at.values())
            for sock in dripping + finishing:
                sock.close()

        self.charts_while(attack, new_connections=True)
        self.assertLessEqual(state["held"], 64)
        self.assertGreater(state["held"], 32)
        self.assertEqual(state["finished"], [b"HTTP/1.1 200"] * 10)
        # Every one held was closed by the deadline, none long before it.
        self.assertEqual(len(state["closed_at"]), state["held"])
        self.assertGreater(state["closed_at"][0], 8.5)
        self.assertLess(state["closed_at"][-1], 12.5)

    def test_a_flood_of_maps(self):
        statuses = []
        lock = threading.Lock()

        def flood(worker):
            connection = self.server.connection(timeout=30)
            for i in range(6):
                target = "/api/map.png?" + urllib.parse.urlencode(
                    {"grid": "2", "time": "%02d:%02d" % (worker % 24, i * 7), "size": "600x360"})
                connection.request("GET", target)
                response = connection.getresponse()
                response.read()
                with lock:
                    statuses.append((response.status, response.getheader("Retry-After")))
            connection.close()

        def maps():
            threads = [threading.Thread(target=flood, args=(w,)) for w in range(40)]
            for thread in threads:
                thread.start()
            for thread in threads:
                thread.join(timeout=60)

        self.charts_while(maps)
        self.assertEqual(len(statuses), 240)
        self.assertTrue({status for status, _ in statuses} <= {200, 503}, statuses)
        self.assertIn(200, [status for status, _ in statuses])
        busy = [retry for status, retry in statuses if status == 503]
        self.assertGreater(len(busy), 0)  # more than the costly work holds at once
        self.assertTrue(all(retry and int(retry) > 0 for retry in busy))

    def test_identical_maps_share_one_computation(self):
        # More identical questions at once than the costly work holds: all are answered,
        # with the same bytes.
        bodies = []
        lock = threading.Lock()
        target = "/api/map.json?grid=1&date=2026-12-22&time=09:15&from=TOKYO"

        def ask():
            status, _, body = self.server.get(target)
            with lock:
                bodies.append((status, body))

        threads = [threading.Thread(target=ask) for _ in range(30)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(timeout=60)
        self.assertEqual([status for status, _ in bodies], [200] * 30)
        self.assertEqual(len({body for _, body in bodies}), 1)

    def test_files_replaced_while_requests_run(self):
        path = os.path.join(self.folder, "WAVCOPRE.CFG")
        with open(path, "rb") as original:
            first = original.read()
        second = first.replace(b"SAN ANTONIO, TX", b"DENVER, CO").replace(b"29.375", b"39.74")
        names = set()
        failures = []
        stop = threading.Event()

        def ask():
            while not stop.is_set():
                status, _, body = self.server.get("/api/chart?to=LONDON")
                if status != 200:
                    failures.append((status, body))
                else:
                    names.add(json.loads(body)["from"]["name"])

        def replace():
            # Each version held past a look of the server, and between them a quick run of
            # replacements.
            replace_file(path, second)
            time.sleep(1.3)
            for i in range(30):
                replace_file(path, second if i % 2 == 0 else first)
                time.sleep(0.05)
            replace_file(path, first)
            time.sleep(1.3)

        askers = [threading.Thread(target=ask) for _ in range(4)]
        for thread in askers:
            thread.start()
        self.charts_while(replace, askers=1)
        stop.set()
        for thread in askers:
            thread.join(timeout=20)
        self.assertEqual(failures, [])
        self.assertEqual(names, {"SAN ANTONIO, TX", "DENVER, CO"})
        with open(path, "wb") as restore:
            restore.write(first)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
