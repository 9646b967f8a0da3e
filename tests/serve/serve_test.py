#!/usr/bin/env python3
"""wavco serve as a client sees it: the API's documents byte for byte those of the command line
for the same options, the same error sentences, a table of bad requests each with its status
(the server alive after all of them), the headers, files replaced and damaged while it runs,
and its end on SIGTERM and SIGINT.

usage: serve_test.py WAVCO DATA_DIR
"""

import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_lib import Server, copy_data, replace_file  # noqa: E402

WAVCO, DATA = sys.argv[1:3]
MOMENT = [("date", "2026-12-22"), ("time", "14:30")]


def query(parameters):
    return urllib.parse.urlencode(parameters)


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = copy_data(DATA)
        cls.server = Server(WAVCO, cls.folder)

    @classmethod
    def tearDownClass(cls):
        status, seconds = cls.server.stop()
        shutil.rmtree(cls.folder)
        assert status == 0, status

    def command(self, arguments):
        return subprocess.run([WAVCO] + arguments + ["--data", self.folder], capture_output=True,
                              timeout=60)

    def test_both_doors_give_the_same_bytes(self):
        cases = [
            ("/api/chart", [("to", "LONDON")] + MOMENT, ["chart", "LONDON"]),
            ("/api/chart", [("from", "DM79lr"), ("to", "33.9S 151.2E"), ("ssn", "150"),
                            ("freq", "21.2")] + MOMENT,
             ["chart", "--from", "DM79lr", "33.9S 151.2E", "--ssn", "150", "--freq", "21.2"]),
            # No far end: the configuration's default destination, through both doors.
            ("/api/chart", MOMENT, ["chart"]),
            ("/api/bands", [("to", "home"), ("band", "40,20m,10"), ("flux", "200")] + MOMENT,
             ["bands", "home", "--band", "40,20m,10", "--flux", "200"]),
            ("/api/openings", [("place", "Tokyo"), ("place", "city:SYDNEY"),
                               ("place", "Anchorage, AK"), ("sort", "name")] + MOMENT,
             ["openings", "Tokyo", "city:SYDNEY", "Anchorage, AK", "--sort", "name"]),
            ("/api/openings", [("table", "cities"), ("open", ""), ("sort", "muf")] + MOMENT,
             ["openings", "--cities", "--open", "--sort", "muf"]),
            ("/api/openings", [("list", "1"), ("table", "states"), ("from", "JO22")] + MOMENT,
             ["openings", "--list", "1", "--table", "states", "--from", "JO22"]),
            ("/api/places", [("q", "SAN")], ["places", "SAN"]),
            ("/api/places", [("q", "city:")], ["places", "city:"]),
            ("/api/places", [("q", "XYZZY")], ["places", "XYZZY"]),  # none: 1 and an empty list
            ("/api/sunspots", [("date", "2027-03")], ["sunspots", "--date", "2027-03"]),
            ("/api/sunspots", [("date", "2031-01-01")], ["sunspots", "--date", "2031-01-01"]),
            ("/api/map.json", [("grid", "10"), ("from", "TOKYO")] + MOMENT,
             ["map", "--grid", "10", "--from", "TOKYO"]),
            ("/api/map.csv", [("grid", "5")] + MOMENT, ["map", "--grid", "5"]),
            ("/api/plot.svg", [("to", "LONDON"), ("size", "400x300")] + MOMENT,
             ["plot", "LONDON", "--size", "400x300", "-o", "-"]),
            ("/api/plot.png", [("to", "LONDON"), ("size", "380x150"), ("theme", "dark")] + MOMENT,
             ["plot", "LONDON", "--size", "380x150", "--theme", "dark", "-o", "-"]),
            ("/api/map.png", [("grid", "10"), ("size", "800x300"), ("theme", "dark"),
                              ("projection", "azimuthal"), ("to", "city:TOKYO")] + MOMENT,
             ["map", "--grid", "10", "--size", "800x300", "--theme", "dark", "--projection",
              "azimuthal", "--to", "city:TOKYO", "-o", "-"]),
            ("/api/openings", [("table", "cities"), ("open", ""), ("sort", "far")] + MOMENT,
             ["openings", "--cities", "--open", "--sort", "far"]),
        ]
        formats = {".json": "json", ".csv": "csv", ".svg": "svg", ".png": "png"}
        for path, parameters, arguments in cases:
            with self.subTest(path=path, parameters=parameters):
                extension = os.path.splitext(path)[1]
                options = [value for pair in MOMENT for value in ("--" + pair[0], pair[1])
                           if pair in parameters]
                cli = self.command(arguments + options +
                                   ["--format", formats.get(extension, "json")])
                self.assertIn(cli.returncode, (0, 1), cli.stderr)
                status, headers, body = self.server.get(path + "?" + query(parameters))
                self.assertEqual(status, 200, body)
                self.assertEqual(body, cli.stdout)

    def test_bad_parameters_get_the_sentences_of_the_command_line(self):
        # Each with the parameter at fault (None: not one parameter's) and the sentence in
        # words, without the command line's spelling of the option.
        cases = [
            ("/api/chart", [("to", "LONDON"), ("date", "2026-02-29")],
             ["chart", "LONDON", "--date", "2026-02-29"], "date", '"2026-02-29" has no day 29'),
            ("/api/chart", [("to", "95,0")], ["chart", "95,0"], "to",
             'bad place "95,0": the latitude 95 is outside -90 to 90'),
            ("/api/chart", [("to", "XYZZY")], ["chart", "XYZZY"], "to",
             'no place in the tables matches "XYZZY"'),
            ("/api/chart", [("to", "LONDON"), ("from", "XYZZY")],
             ["chart", "LONDON", "--from", "XYZZY"], "from",
             'no place in the tables matches "XYZZY"'),
            ("/api/chart", [("to", "LONDON"), ("ssn", "10"), ("flux", "70")],
             ["chart", "LONDON", "--ssn", "10", "--flux", "70"], None,
             "the sunspot number and the solar flux cannot both be given"),
            ("/api/chart", [("to", "LONDON"), ("freq", "60")], ["chart", "LONDON", "--freq", "60"],
             "freq", "60 is outside 2 to 50 MHz"),
            ("/api/chart", [("to", "LONDON"), ("time", "25:00")],
             ["chart", "LONDON", "--time", "25:00"], "time", "25:00 is outside 00:00 to 23:59"),
            ("/api/bands", [("to", "LONDON"), ("band", "11")],
             ["bands", "LONDON", "--band", "11"], "band",
             '"11" is not one of 160, 80, 60, 40, 30, 20, 17, 15, 12, 10'),
            ("/api/openings", [("list", "6")], ["openings", "--list", "6"], "list",
             "6 is not a programmed path file 1 to 5"),
            ("/api/openings", [("table", "towns")], ["openings", "--table", "towns"], "table",
             '"towns" is not cities, states or nations'),
            ("/api/openings", [("place", "TOKYO"), ("sort", "height")],
             ["openings", "TOKYO", "--sort", "height"], "sort",
             '"height" is not distance, far, muf or name'),
            ("/api/openings", [("place", "XYZZY")], ["openings", "XYZZY"], "place",
             'no place in the tables matches "XYZZY"'),
            ("/api/openings", [("open", "")], ["openings", "--open"], None,
             "no places: name some, or a programmed path file or a table"),
            ("/api/map.json", [("grid", "7")], ["map", "--grid", "7", "--format", "json"], "grid",
             "7 does not divide 180 degrees into whole rows of 0.1 to 30 degrees (0.5, 1, 2, 5 ...)"),
            ("/api/plot.png", [("to", "LONDON"), ("size", "10x10")],
             ["plot", "LONDON", "--size", "10x10", "-o", "-"], "size",
             '"10x10" is not WIDTHxHEIGHT in pixels, each 100 to 8000'),
            ("/api/sunspots", [("date", "2026-13")], ["sunspots", "--date", "2026-13"], "date",
             '"2026-13" has no month 13'),
            ("/api/map.png", [("theme", "blue")], ["map", "--theme", "blue", "-o", "-"], "theme",
             '"blue" is not light or dark'),
            ("/api/map.png", [("projection", "mercator")],
             ["map", "--projection", "mercator", "-o", "-"], "projection",
             '"mercator" is not equirectangular or azimuthal'),
            ("/api/map.png", [("to", "XYZZY")], ["map", "--to", "XYZZY", "-o", "-"], "to",
             'no place in the tables matches "XYZZY"'),
        ]
        for path, parameters, arguments, parameter, reason in cases:
            with self.subTest(path=path, parameters=parameters):
                cli = self.command(arguments)
                self.assertEqual(cli.returncode, 2)
                sentence = cli.stderr.decode().splitlines()[0]
                self.assertTrue(sentence.startswith("wavco: "), sentence)
                status, headers, body = self.server.get(path + "?" + query(parameters))
                self.assertEqual(status, 400)
                self.assertEqual(headers["content-type"], "application/json")
                expected = {"error": sentence[len("wavco: "):]}
                if parameter is not None:
                    expected["parameter"] = parameter
                expected["reason"] = reason
                self.assertEqual(json.loads(body), expected)

    def test_bad_requests_get_their_status_and_the_server_stays(self):
        long_target = "/api/chart?to=" + "A" * 9000
        cases = [
            ("unknown path", b"GET /nope HTTP/1.1\r\nHost: x\r\n\r\n", 404),
            ("a path below an asset", b"GET /favicon.svg/x HTTP/1.1\r\nHost: x\r\n\r\n", 404),
            ("traversal", b"GET /../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 404),
            ("traversal, encoded", b"GET /%2e%2e/%2E%2E/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n",
             404),
            ("traversal in the API", b"GET /api/..%2fapi%2fstatus HTTP/1.1\r\nHost: x\r\n\r\n",
             404),
            ("POST", b"POST /api/chart HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405),
            ("PUT", b"PUT /api/status HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405),
            ("DELETE", b"DELETE / HTTP/1.1\r\nHost: x\r\n\r\n", 405),
            ("OPTIONS", b"OPTIONS /api/chart HTTP/1.1\r\nHost: x\r\n\r\n", 405),
            ("a body", b"GET /api/chart HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello",
             413),
            ("a chunked body", b"GET /api/status HTTP/1.1\r\nHost: x\r\n"
             b"Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 413),
            ("a long query", b"GET " + long_target.encode() + b" HTTP/1.1\r\nHost: x\r\n\r\n",
             414),
            ("a huge query", b"GET /api/chart?to=" + b"A" * 200000 + b" HTTP/1.1\r\nHost: x\r\n\r\n",
             414),
            ("a long header", b"GET /api/status HTTP/1.1\r\nHost: x\r\nX-Big: " + b"B" * 20000 +
             b"\r\n\r\n", 431),
            ("a huge header", b"GET /api/status HTTP/1.1\r\nHost: x\r\nX-Big: " + b"B" * 200000 +
             b"\r\n\r\n", 431),
            ("too many places", ("GET /api/openings?" + query([("place", "TOKYO")] * 51) +
                                 " HTTP/1.1\r\nHost: x\r\n\r\n").encode(), 400),
            ("a tiny grid", b"GET /api/map.png?grid=0.1 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
            ("a huge picture", b"GET /api/map.png?size=8000x8000 HTTP/1.1\r\nHost: x\r\n\r\n",
             400),
            ("invalid UTF-8", b"GET /api/places?q=%FF%FE HTTP/1.1\r\nHost: x\r\n\r\n", 400),
            ("invalid UTF-8, raw", b"GET /api/places?q=\xc3\x28 HTTP/1.1\r\nHost: x\r\n\r\n",
             400),
            ("a control character", b"GET /api/places?q=a%0Ab HTTP/1.1\r\nHost: x\r\n\r\n", 400),
            ("a broken escape", b"GET /api/places?q=%G1 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
            ("repeated parameters",
             b"GET /api/chart?to=LONDON&date=2026-12-22&date=2026-12-23 HTTP/1.1\r\nHost: x"
             b"\r\n\r\n", 400),
            ("an unknown parameter", b"GET /api/chart?to=LONDON&bogus=1 HTTP/1.1\r\nHost: x"
             b"\r\n\r\n", 400),
            ("not HTTP", b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03" + b"\x00" * 64, None),
        ]
        for label, request, expected in cases:
            with self.subTest(label):
                reply = self.server.raw(request)
                if expected is None:
                    self.assertFalse(reply.startswith(b"HTTP/1.1 200"), reply[:80])
                else:
                    self.assertTrue(reply.startswith(b"HTTP/1.1 %d " % expected), reply[:200])
                    head, _, body = reply.partition(b"\r\n\r\n")
                    if expected == 405:
                        self.assertIn(b"\r\nAllow: GET, HEAD", head)
                    if expected in (400, 404, 405, 413) or b"application/json" in head:
                        self.assertIn("error", json.loads(body))
                status, _, _ = self.server.get("/api/status")
                self.assertEqual(status, 200)

    def test_framing_is_refused_with_the_servers_own_error(self):
        # What RFC 9112 refuses and the library lets through: 400 (431 for the many fields)
        # with the JSON error and the connection closed, so that nothing after it is read as a
        # request of its own.
        smuggled = b"GET /nope HTTP/1.1\r\nHost: x\r\n\r\n"
        cases = [
            ("two different Content-Length",
             b"GET /api/status HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n"
             b"Content-Length: %d\r\n\r\n" % len(smuggled) + smuggled, 400,
             "the request has Content-Length fields of different values"),
            ("a blank before a colon",
             b"GET /api/status HTTP/1.1\r\nHost: x\r\nTransfer-Encoding : chunked\r\n\r\n"
             b"0\r\n\r\n" + smuggled, 400,
             "a header field's name is not a token (a blank before its colon, or before the "
             "first field?)"),
            ("a blank before the first field",
             b"GET /api/status HTTP/1.1\r\n Host: x\r\n\r\n", 400,
             "a header field's name is not a token (a blank before its colon, or before the "
             "first field?)"),
            ("a blank in a name", b"GET /api/status HTTP/1.1\r\nHost: x\r\nX Y: z\r\n\r\n",
             400, "a header field's name is not a token (a blank before its colon, or before "
             "the first field?)"),
            ("a lone CR", b"GET /api/status HTTP/1.1\r\nHost: x\rX: y\r\n\r\n", 400,
             "a header field's value holds a control character"),
            ("a control character", b"GET /api/status HTTP/1.1\r\nHost: x\r\nX: a\x01b\r\n\r\n",
             400, "a header field's value holds a control character"),
            ("no Host", b"GET /api/status HTTP/1.1\r\n\r\n", 400,
             "an HTTP/1.1 request needs a Host field"),
            ("two Hosts", b"GET /api/status HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", 400,
             "the request has more than one Host field"),
            ("a Host that is none", b"GET /api/status HTTP/1.1\r\nHost: x/y\r\n\r\n", 400,
             "the Host field is not a host and port"),
            ("a blank in the target", b"GET /api/status x HTTP/1.1\r\nHost: x\r\n\r\n", 400,
             "the request line is not a method, a target and a version"),
            ("3000 small fields", b"GET /api/status HTTP/1.1\r\nHost: x\r\n" +
             b"".join(b"X%d: y\r\n" % i for i in range(3000)) + b"\r\n", 431,
             "the request's header fields are longer than 16384 bytes"),
        ]
        for label, request, expected, sentence in cases:
            with self.subTest(label):
                reply = self.server.raw(request, until_closed=True)
                head, _, body = reply.partition(b"\r\n\r\n")
                self.assertTrue(head.startswith(b"HTTP/1.1 %d " % expected), reply[:200])
                self.assertIn(b"\r\nConnection: close", head)
                self.assertIn(b"\r\nContent-Type: application/json", head)
                # The body alone: nothing after it was answered as a request of its own.
                self.assertEqual(json.loads(body), {"error": sentence})
        # The forms that are sound still are answered.
        for request in [b"GET /api/status HTTP/1.0\r\n\r\n",
                        b"GET /api/status HTTP/1.1\r\nHost: [::1]:8073 \r\n"
                        b"Content-Length: 0\r\nContent-Length: 0\r\n\r\n",
                        b"GET /api/status HTTP/1.1\r\nHost:\r\nX-Tab: a\tb\r\n\r\n"]:
            with self.subTest(request=request):
                self.assertTrue(self.server.raw(request).startswith(b"HTTP/1.1 200 "))

    def test_one_connection_keeps_serving(self):
        connection = self.server.connection()
        try:
            for target in ["/api/status", "/api/chart?to=LONDON", "/", "/api/map.json?grid=30",
                           "/nope", "/api/chart?to=XYZZY", "/api/places?q=TOKYO"]:
                with self.subTest(target=target):
                    connection.request("GET", target)
                    response = connection.getresponse()
                    response.read()
                    self.assertIsNone(response.getheader("Connection"))
                    self.assertIsNotNone(connection.sock)  # still open for the next request
        finally:
            connection.close()

    def test_headers_head_and_assets(self):
        status, headers, body = self.server.get("/api/chart?to=LONDON")
        self.assertEqual(status, 200)
        self.assertEqual(headers["content-type"], "application/json")
        self.assertEqual(headers["access-control-allow-origin"], "*")
        self.assertEqual(headers["cache-control"], "no-store")  # the moment of the request
        self.assertEqual(int(headers["content-length"]), len(body))
        _, fixed, _ = self.server.get("/api/chart?" + query([("to", "LONDON")] + MOMENT))
        self.assertEqual(fixed["cache-control"], "no-cache")

        status, head, nothing = self.server.get("/api/chart?to=LONDON", method="HEAD")
        self.assertEqual((status, nothing), (200, b""))
        self.assertEqual(head["content-type"], "application/json")

        for path, kind in [("/", "text/html; charset=utf-8"),
                           ("/dashboard.js", "text/javascript; charset=utf-8"),
                           ("/dashboard.css", "text/css; charset=utf-8"),
                           ("/favicon.svg", "image/svg+xml")]:
            with self.subTest(path=path):
                status, headers, body = self.server.get(path)
                self.assertEqual((status, headers["content-type"]), (200, kind))
                self.assertNotIn("access-control-allow-origin", headers)
                self.assertGreater(len(body), 0)
                again, _, empty = self.server.get(path, headers={"If-None-Match": headers["etag"]})
                self.assertEqual((again, empty), (304, b""))

        status, headers, body = self.server.get("/api/map.png?grid=10&size=400x240")
        self.assertEqual((status, headers["content-type"]), (200, "image/png"))
        self.assertEqual(body[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(int.from_bytes(body[16:20], "big"), 400)

    def test_status_and_openapi(self):
        status, headers, body = self.server.get("/api/status")
        document = json.loads(body)
        self.assertEqual(document["command"], "status")
        self.assertEqual(document["station"]["call"], "N0CALL")
        self.assertEqual(document["station"]["locator"], "EL09sj")
        self.assertEqual(document["destination"]["name"], "LONDON, ENGLAND")
        self.assertEqual(document["sunspots"], {"first_month": "2019-07", "last_month": "2027-09"})
        self.assertEqual(len(document["files"]), 10)
        self.assertTrue(all(f["state"] == "ok" for f in document["files"]))
        self.assertRegex(document["files"][0]["modified"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
        self.assertGreater(document["requests"], 0)

        status, headers, body = self.server.get("/api/openapi.json")
        description = json.loads(body)
        self.assertEqual(description["openapi"][:2], "3.")
        self.assertEqual(description["info"]["version"], document["version"])
        served = ["/api/chart", "/api/bands", "/api/openings", "/api/places", "/api/sunspots",
                  "/api/plot.svg", "/api/plot.png", "/api/map.png", "/api/map.svg",
                  "/api/map.json", "/api/map.csv", "/api/status", "/api/openapi.json",
                  "/api/rig"]
        self.assertEqual(sorted(p for p in description["paths"] if p.startswith("/api/")),
                         sorted(served))
        for path in served:
            with self.subTest(path=path):
                # /api/rig is 404 without --rig (tests/rig has the server with one).
                self.assertNotEqual(self.server.get(path)[0], 404 if path != "/api/rig" else 200)

    def test_the_status_documents_limits_and_place_words_are_the_servers(self):
        # A page takes these from the status document rather than keeping copies: each is
        # checked against what the server does at its edge.
        document = json.loads(self.server.get("/api/status")[2])
        limits, words = document["limits"], document["places"]

        def status_of(path, parameters):
            return self.server.get(path + "?" + query(parameters + MOMENT))[0]

        freq = limits["frequency_mhz"]
        for value, expected in [(freq["lowest"], 200), (freq["highest"], 200),
                                (freq["lowest"] - 0.001, 400), (freq["highest"] + 0.001, 400)]:
            with self.subTest(freq=value):
                self.assertEqual(status_of("/api/chart", [("to", "LONDON"),
                                                          ("freq", "%.3f" % value)]), expected)
        places = [("place", "%d,10" % n) for n in range(limits["places"])]
        self.assertEqual(status_of("/api/openings", places), 200)
        self.assertEqual(status_of("/api/openings", places + [("place", "1,1")]), 400)
        side = limits["picture_side_px"]
        for size, expected in [((side["lowest"], side["lowest"]), 200),
                               ((side["lowest"] - 1, side["lowest"]), 400),
                               ((limits["picture_pixels"] // 2160, 2160), 200),
                               ((limits["picture_pixels"] // 2160 + 1, 2160), 400)]:
            with self.subTest(size=size):
                self.assertEqual(status_of("/api/plot.svg", [("to", "LONDON"),
                                                             ("size", "%dx%d" % size)]), expected)
        grid = limits["grid_deg"]
        self.assertEqual(status_of("/api/map.json", [("grid", str(grid["highest"]))]), 200)
        self.assertEqual(status_of("/api/map.json", [("grid", "%g" % (grid["lowest"] / 2))]), 400)
        # Each prefix picks its table (the shipped programmed files 2 to 5 are empty); a word
        # that is none of them is refused; home names the station's place.
        tables_found = set()
        for table, prefix in words["prefixes"].items():
            with self.subTest(prefix=prefix):
                status, _, body = self.server.get("/api/places?" + query([("q", prefix)]))
                self.assertEqual(status, 200, body)
                found = {p["table"] for p in json.loads(body)["places"]}
                self.assertLessEqual(found, {table})
                tables_found |= found
        self.assertEqual(tables_found, {"city", "state", "nation", "file1"})
        self.assertEqual(self.server.get("/api/places?q=town:X")[0], 400)
        home = json.loads(self.server.get("/api/places?" + query([("q", words["home"])]))[2])
        self.assertEqual(home["places"][0]["name"], document["station"]["name"])

    def test_log_has_a_line_per_request(self):
        self.server.get("/api/places?q=TOKYO")
        self.server.raw(b"DELETE /x HTTP/1.1\r\nHost: x\r\n\r\n")
        time.sleep(0.2)
        with open(self.server.log_path) as log:
            lines = log.read().splitlines()
        self.assertRegex(lines[-2],
                         r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ 127\.0\.0\.1 GET /api/places\?q=TOKYO "
                         r"200 \d+ \d+us$")
        self.assertRegex(lines[-1], r" DELETE /x 405 \d+ \d+us$")


class FilesAsTheyChange(unittest.TestCase):
    def setUp(self):
        self.folder = copy_data(DATA)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def replace(self, name, data):
        replace_file(os.path.join(self.folder, name), data)

    def files(self, server):
        return {f["name"]: f for f in json.loads(server.get("/api/status")[2])["files"]}

    def test_a_new_station_and_a_damaged_file(self):
        server = Server(WAVCO, self.folder)
        try:
            chart = "/api/chart?" + query([("to", "LONDON")] + MOMENT)
            before = json.loads(server.get(chart)[2])
            with open(os.path.join(self.folder, "WAVCOPRE.CFG"), "rb") as old:
                configuration = old.read()
            self.replace("WAVCOPRE.CFG", configuration.replace(b"N0CALL", b"W5XYZ").replace(
                b"SAN ANTONIO, TX", b"DENVER, CO").replace(b"29.375", b"39.74"))
            time.sleep(1.1)
            status = json.loads(server.get("/api/status")[2])
            self.assertEqual(status["station"]["call"], "W5XYZ")
            after = json.loads(server.get(chart)[2])
            self.assertEqual(after["from"]["name"], "DENVER, CO")
            self.assertNotEqual(after["hours"], before["hours"])

            # Damaged: the last good copy stays in use, the status and the log name the file.
            self.replace("CTYFL200.DAT", b"")
            os.remove(os.path.join(self.folder, "PGMFL3.DAT"))
            time.sleep(1.1)
            self.assertEqual(server.get(chart)[0], 200)
            damaged = self.files(server)["PGMFL3.DAT"]
            self.assertEqual(damaged["state"], "damaged")
            self.assertIn("PGMFL3.DAT", damaged["report"])
            self.assertEqual(json.loads(server.get(chart)[2]), after)
            with open(server.log_path) as log:
                self.assertIn("PGMFL3.DAT", log.read())

            shutil.copy(os.path.join(DATA, "PGMFL3.DAT"), self.folder)
            shutil.copy(os.path.join(DATA, "CTYFL200.DAT"), self.folder)
            time.sleep(1.1)
            self.assertEqual(self.files(server)["PGMFL3.DAT"]["state"], "ok")
        finally:
            self.assertEqual(server.stop()[0], 0)

    def wait_for(self, server, check, seconds=3):
        """Asks until check() holds, for up to `seconds`; its last value."""
        deadline = time.monotonic() + seconds
        while True:
            value = check()
            if value or time.monotonic() > deadline:
                return value
            time.sleep(0.1)

    def test_a_damaged_sunspot_table_keeps_the_last_good_copy(self):
        # What `wavco sunspots` warns about is damage here: the table's numbers stay those of
        # the last good copy, and the status and the log name the file and the report.
        server = Server(WAVCO, self.folder)
        path = os.path.join(self.folder, "SUNSPOT.DAT")
        with open(path, "rb") as table:
            good = table.read()
        number = "/api/sunspots?date=2026-12"
        before = server.get(number)[2]
        self.assertEqual(json.loads(before)["sunspot_number"], 82)
        sparse = os.path.join(self.folder, "sparse")

        def cut_short():
            self.replace("SUNSPOT.DAT", good[:500])

        def emptied():
            self.replace("SUNSPOT.DAT", b"")

        def sparse_nuls():
            with open(sparse, "wb") as nuls:
                nuls.truncate(2 << 30)
            os.replace(sparse, path)

        def linked_to_another_table():
            os.symlink("CTYFL200.DAT", path + ".new")
            os.replace(path + ".new", path)

        cases = [(cut_short, "no end record (ZZZZ) in the first 100 records"),
                 (emptied, "no end record (ZZZZ) in the first 100 records"),
                 (sparse_nuls, "1 record before the end that no month is looked up by"),
                 (linked_to_another_table,
                  "100 records before the end that no month is looked up by")]
        try:
            for damage, reason in cases:
                with self.subTest(damage.__name__):
                    damage()
                    time.sleep(1.1)
                    self.assertEqual(server.get(number)[2], before)
                    table = self.files(server)["SUNSPOT.DAT"]
                    self.assertEqual(table["state"], "damaged")
                    self.assertIn("Damaged file %s: " % path, table["report"])
                    self.assertIn(reason, table["report"])
                    with open(server.log_path) as log:
                        self.assertIn(table["report"], log.read())
            self.replace("SUNSPOT.DAT", good)
            self.assertTrue(self.wait_for(
                server, lambda: self.files(server)["SUNSPOT.DAT"]["state"] == "ok"))
            with open(server.log_path) as log:
                self.assertIn("the files read again whole", log.read())
        finally:
            self.assertEqual(server.stop()[0], 0)

    def test_a_file_rewritten_in_place_is_never_read_half_written(self):
        # The table truncated and written again in pieces 50 to 150 ms apart (so that the
        # half-written file is there whenever a look comes), over and over: no answer lacks
        # the cities of its second half, and the status stays ok.
        server = Server(WAVCO, self.folder)
        path = os.path.join(self.folder, "CTYFL200.DAT")
        with open(path, "rb") as cities:
            whole = cities.read()
        stop = threading.Event()
        answers = []

        def ask():
            while not stop.is_set():
                places = json.loads(server.get("/api/places?q=YELLOWKNIFE")[2])["places"]
                answers.append(len(places))

        asker = threading.Thread(target=ask)
        asker.start()
        states = []
        try:
            for _ in range(4):
                with open(path, "r+b") as cities:
                    cities.truncate(0)
                    for i, piece in enumerate(range(0, len(whole), 700)):
                        cities.write(whole[piece:piece + 700])
                        cities.flush()
                        time.sleep(0.05 * (1 + i % 3))
                states.append(self.files(server)["CTYFL200.DAT"]["state"])
        finally:
            stop.set()
            asker.join(timeout=20)
            self.assertEqual(server.stop()[0], 0)
        self.assertGreater(len(answers), 20)
        self.assertEqual(set(answers), {1})
        self.assertEqual(set(states), {"ok"})

    def test_a_configuration_that_is_no_configuration_is_damaged(self):
        # A link to a system file of colon-separated lines, like /etc/shadow: its lines would
        # read as the call sign and the names, but its coordinates are no numbers. The
        # station stays the one of the last good configuration, and no byte of the file is
        # shown.
        secret = os.path.join(self.folder, "shadow")
        with open(secret, "w") as lines:
            for user in ["root", "daemon", "bin", "sys", "sync", "games", "man", "lp", "mail",
                         "news", "uucp", "proxy", "www-data", "backup", "list", "irc", "nobody"]:
                lines.write("%s:$y$j9T$S3CR3TH4SH%s:19700:0:99999:7:::\n" % (user, user))
        server = Server(WAVCO, self.folder)
        try:
            path = os.path.join(self.folder, "WAVCOPRE.CFG")
            os.symlink(secret, path + ".new")
            os.replace(path + ".new", path)
            time.sleep(1.1)
            status = json.loads(server.get("/api/status")[2])
            self.assertEqual(status["station"]["call"], "N0CALL")
            configuration = self.files(server)["WAVCOPRE.CFG"]
            self.assertEqual(configuration["state"], "damaged")
            self.assertEqual(configuration["report"],
                             "Damaged file %s: field 6, the home's latitude, is not a number"
                             % path)
            chart = json.loads(server.get("/api/chart?" + query([("to", "LONDON")] + MOMENT))[2])
            self.assertEqual(chart["from"]["name"], "SAN ANTONIO, TX")
            with open(server.log_path) as log:
                text = log.read()
            self.assertIn(configuration["report"], text)
            self.assertNotIn("S3CR3T", text + json.dumps(status))
        finally:
            self.assertEqual(server.stop()[0], 0)

    def test_shared_answers_follow_the_files(self):
        # A map asked again after a new home is the new home's, within a second, although
        # identical questions of the same minute share one answer.
        server = Server(WAVCO, self.folder)
        try:
            grid = "/api/map.json?" + query([("grid", "30")] + MOMENT)
            self.assertEqual(json.loads(server.get(grid)[2])["from"]["name"], "SAN ANTONIO, TX")
            with open(os.path.join(self.folder, "WAVCOPRE.CFG"), "rb") as old:
                configuration = old.read()
            self.replace("WAVCOPRE.CFG", configuration.replace(b"SAN ANTONIO, TX", b"DENVER, CO")
                         .replace(b"29.375", b"39.74"))
            time.sleep(1.0)
            self.assertEqual(json.loads(server.get(grid)[2])["from"]["name"], "DENVER, CO")
        finally:
            self.assertEqual(server.stop()[0], 0)

    def test_damaged_at_the_start_is_503_with_the_report(self):
        os.remove(os.path.join(self.folder, "SUNSPOT.DAT"))
        server = Server(WAVCO, self.folder)
        try:
            status, headers, body = server.get("/api/chart?to=LONDON")
            self.assertEqual(status, 503)
            self.assertIn("SUNSPOT.DAT", json.loads(body)["error"])
            self.assertEqual(server.get("/api/status")[0], 200)
            self.assertEqual(server.get("/")[0], 200)
            shutil.copy(os.path.join(DATA, "SUNSPOT.DAT"), self.folder)
            time.sleep(1.1)
            self.assertEqual(server.get("/api/chart?to=LONDON")[0], 200)
        finally:
            self.assertEqual(server.stop()[0], 0)


class LifeCycle(unittest.TestCase):
    def test_signals_end_it_within_a_second_with_status_0(self):
        folder = copy_data(DATA)
        try:
            for stop in (signal.SIGTERM, signal.SIGINT):
                with self.subTest(signal=stop):
                    server = Server(WAVCO, folder)
                    connection = server.connection()  # an idle keep-alive connection
                    connection.request("GET", "/api/status")
                    connection.getresponse().read()
                    start = time.monotonic()
                    server.process.send_signal(stop)
                    self.assertEqual(server.process.wait(timeout=5), 0)
                    self.assertLess(time.monotonic() - start, 1.0)
                    connection.close()
                    server.stop()
        finally:
            shutil.rmtree(folder)

    def test_sighup_reads_the_files_again_and_the_server_goes_on(self):
        folder = copy_data(DATA)
        server = Server(WAVCO, folder)
        try:
            # A map in the making when the signal comes is answered whole.
            answer = {}

            def picture():
                answer["reply"] = server.get("/api/map.png?grid=1&size=3840x2160")

            making = threading.Thread(target=picture)
            making.start()
            time.sleep(0.1)
            path = os.path.join(folder, "WAVCOPRE.CFG")
            with open(path, "rb") as old:
                configuration = old.read()
            replace_file(path, configuration.replace(b"N0CALL", b"W5XYZ"))
            server.process.send_signal(signal.SIGHUP)
            making.join(timeout=60)
            status, headers, body = answer["reply"]
            self.assertEqual((status, body[:8]), (200, b"\x89PNG\r\n\x1a\n"))
            self.assertEqual(len(body), int(headers["content-length"]))
            self.assertIsNone(server.process.poll())
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline:
                with open(server.log_path) as log:
                    if "wavco serve: the files read again on SIGHUP" in log.read():
                        break
                time.sleep(0.05)
            else:
                self.fail("no log line for SIGHUP")
            station = json.loads(server.get("/api/status")[2])["station"]
            self.assertEqual(station["call"], "W5XYZ")
        finally:
            self.assertEqual(server.stop()[0], 0)
            shutil.rmtree(folder)

    def test_an_answer_nobody_reads_is_logged_as_cut(self):
        # A client that asks for a 6 MB grid and reads none of it: after 10 s of silence the
        # server cuts the answer, and its log line says how far it went and why. About 11 s.
        folder = copy_data(DATA)
        server = Server(WAVCO, folder)
        try:
            target = "/api/map.json?grid=1&date=2026-12-22&time=09:15"
            reader = socket.socket()
            reader.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            reader.settimeout(5)
            reader.connect((server.host, server.port))
            reader.sendall(("GET %s HTTP/1.1\r\nHost: x\r\n\r\n" % target).encode())

            def logged():
                with open(server.log_path) as log:
                    return [line for line in log.read().splitlines() if " GET /api/map" in line]

            deadline = time.monotonic() + 40
            while not logged() and time.monotonic() < deadline:
                time.sleep(0.2)
            reader.close()
            lines = logged()
            self.assertEqual(len(lines), 1, lines)
            match = re.search(r" 200 (\d+) \d+us cut: timeout$", lines[0])
            self.assertIsNotNone(match, lines[0])
            status, _, whole = server.get(target)
            self.assertEqual(status, 200)
            self.assertLess(int(match.group(1)), len(whole))
        finally:
            self.assertEqual(server.stop()[0], 0)
            shutil.rmtree(folder)

    def test_listen_choices(self):
        folder = copy_data(DATA)
        try:
            # Every address: said once on standard error; the test talks to loopback only.
            server = subprocess.Popen([WAVCO, "serve", "--listen", "0.0.0.0:0", "--data", folder,
                                       "--log", os.devnull], stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, text=True)
            self.assertTrue(server.stdout.readline().startswith(
                "wavco serve: the dashboard is at http://localhost:"))
            server.send_signal(signal.SIGTERM)
            out, err = server.communicate(timeout=5)
            self.assertEqual(server.returncode, 0)
            self.assertEqual(err.count("other computers can reach"), 1, err)

            alone = subprocess.Popen([WAVCO, "serve", "--listen", "none", "--data", folder],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            self.assertIn("no HTTP listener", alone.stdout.readline())
            alone.send_signal(signal.SIGINT)
            alone.communicate(timeout=5)
            self.assertEqual(alone.returncode, 0)

            usage = subprocess.run([WAVCO, "serve", "--help"], capture_output=True, text=True)
            self.assertEqual(usage.returncode, 0)
            for option in ["--listen", "--data", "--threads", "--log"]:
                self.assertIn(option, usage.stdout)
            self.assertLessEqual(max(len(line) for line in usage.stdout.splitlines()), 80)

            bad = subprocess.run([WAVCO, "serve", "--threads", "0", "--data", folder],
                                 capture_output=True, text=True, timeout=10)
            self.assertEqual((bad.returncode, bad.stderr.splitlines()[0]),
                             (2, 'wavco: --threads: "0" is not a number of threads 1 to 256'))
            for listen in ["nowhere", "127.0.0.1", "127.0.0.1:99999", "[::1:80"]:
                with self.subTest(listen=listen):
                    bad = subprocess.run([WAVCO, "serve", "--listen", listen, "--data", folder],
                                         capture_output=True, text=True, timeout=10)
                    self.assertEqual(bad.returncode, 2)
                    self.assertIn("--listen", bad.stderr)
        finally:
            shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
