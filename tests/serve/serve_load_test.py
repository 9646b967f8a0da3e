#!/usr/bin/env python3
"""wavco serve under bounded load, on 127.0.0.1 only: slow clients dripping their headers, a
flood of maps and files replaced, each while charts are asked and answered. Every part stops by
itself within a few seconds; the server's peak memory is printed at the end.

usage: serve_load_test.py WAVCO DATA_DIR
"""

import http.client
import json
import os
import shutil
import socket
import sys
import threading
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_lib import Server, copy_data  # noqa: E402

WAVCO, DATA = sys.argv[1:3]
PLACES = ["LONDON", "TOKYO", "city:SYDNEY", "DM79lr", "-22.9,-43.2", "JO22", "Anchorage, AK",
          "PARIS", "QF56", "home"]


def chart_target(i):
    return "/api/chart?" + urllib.parse.urlencode(
        {"to": PLACES[i % len(PLACES)], "time": "%02d:%02d" % (i % 24, i % 60),
         "freq": str(3 + i % 25)})


class ChartAsker(threading.Thread):
    """Asks charts over one keep-alive connection until told to stop; each must be answered
    within the client's (generous) timeout."""

    def __init__(self, server, stop):
        super().__init__(daemon=True)
        self.server, self.stop, self.statuses, self.errors = server, stop, [], []

    def run(self):
        connection = self.server.connection(timeout=10)
        i = 0
        while not self.stop.is_set() and i < 5000:
            try:
                connection.request("GET", chart_target(i))
                response = connection.getresponse()
                body = response.read()
                self.statuses.append(response.status)
                if response.status == 200:
                    json.loads(body)
            except Exception as error:  # noqa: BLE001 - every failure is a finding
                self.errors.append(repr(error))
                connection.close()
                connection = self.server.connection(timeout=10)
            i += 1
        connection.close()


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

    def charts_while(self, load, askers=2):
        stop = threading.Event()
        threads = [ChartAsker(self.server, stop) for _ in range(askers)]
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

    def test_slow_clients_dripping_headers(self):
        clients = 300

        def drip():
            sockets = []
            for _ in range(clients):
                sock = socket.create_connection((self.server.host, self.server.port), timeout=5)
                sock.sendall(b"GET /api/status HTTP/1.1\r\nHost: x\r\n")
                sockets.append(sock)
            # A header line from each, twice a second, for three seconds.
            for step in range(6):
                for sock in sockets:
                    sock.sendall(b"X-Slow-%d: drip\r\n" % step)
                time.sleep(0.5)
            # Each finished request is still answered.
            for sock in sockets[:20]:
                sock.sendall(b"\r\n")
                self.assertTrue(sock.recv(100).startswith(b"HTTP/1.1 200"))
            for sock in sockets:
                sock.close()

        self.charts_while(drip)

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
            for i in range(30):
                with open(path + ".new", "wb") as new:
                    new.write(second if i % 2 == 0 else first)
                os.replace(path + ".new", path)
                time.sleep(0.1)

        askers = [threading.Thread(target=ask) for _ in range(4)]
        for thread in askers:
            thread.start()
        self.charts_while(replace, askers=1)
        time.sleep(1.1)
        stop.set()
        for thread in askers:
            thread.join(timeout=20)
        self.assertEqual(failures, [])
        self.assertEqual(names, {"SAN ANTONIO, TX", "DENVER, CO"})
        with open(path, "wb") as restore:
            restore.write(first)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
