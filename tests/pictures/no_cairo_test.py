#!/usr/bin/env python3
"""The built wavco on a system without the package libcairo2, as far as the program sees it:
started with the loader's audit library hide_cairo.so (LD_AUDIT), which makes libcairo.so.*
unloadable as where it is not installed. The pictures are refused with a sentence that names
the package, before anything is computed and without a file written; everything else works;
wavco serve says it once at start, in /api/status, in its picture answers and on the page.

usage: no_cairo_test.py WAVCO DATA_DIR HIDE_CAIRO_SO
"""

import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

WAVCO, DATA, HIDE_CAIRO = (os.path.abspath(argument) for argument in sys.argv[1:4])
SENTENCE = ("pictures need the package libcairo2 "
            "(libcairo.so.2: cannot open shared object file: No such file or directory)")
WITHOUT_CAIRO = dict(os.environ, LD_AUDIT=HIDE_CAIRO)
CHROMIUM = shutil.which("chromium")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def get(url):
    try:
        with urllib.request.urlopen(url, timeout=20) as response:
            return response.status, response.read()
    except urllib.error.HTTPError as error:
        return error.code, error.read()


class CommandLineWithoutCairo(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.directory)

    def wavco(self, *arguments, timeout=30):
        return subprocess.run([WAVCO, *arguments, "--data", DATA], capture_output=True,
                              text=True, env=WITHOUT_CAIRO, cwd=self.directory, timeout=timeout)

    def test_each_picture_is_refused_naming_the_package_and_nothing_is_written(self):
        cases = [
            ["plot", "LONDON", "-o", "plot.png"],
            ["plot", "LONDON", "-o", "-", "--format", "svg"],
            ["bands", "LONDON", "-o", "bands.svg"],
            ["map", "-o", "map.png"],
            # A grid of 6.5 million cells on one core would take far longer than the timeout:
            # the refusal comes before the grid is computed.
            ["map", "--grid", "0.1", "--jobs", "1", "-o", "fine.png"],
        ]
        for arguments in cases:
            with self.subTest(arguments=arguments):
                result = self.wavco(*arguments, timeout=10)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stderr, f"wavco: {SENTENCE}\n")
                self.assertEqual(result.stdout, "")
        self.assertEqual(os.listdir(self.directory), [])

    def test_the_other_commands_work_without_cairo(self):
        for arguments in (["chart", "LONDON"], ["bands", "--format", "json"],
                          ["map", "--grid", "30", "--format", "csv"], ["places", "TOKYO"]):
            with self.subTest(arguments=arguments):
                result = self.wavco(*arguments)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotEqual(result.stdout, "")

    def test_with_cairo_the_same_picture_is_drawn(self):
        # The audit library hides Cairo alone: without it the same command draws.
        result = subprocess.run([WAVCO, "plot", "LONDON", "-o", "plot.png", "--data", DATA],
                                capture_output=True, text=True, cwd=self.directory, timeout=30)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.directory, "plot.png"), "rb") as picture:
            self.assertEqual(picture.read(8), b"\x89PNG\r\n\x1a\n")


class ServerWithoutCairo(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.mkdtemp()
        cls.port = free_port()
        cls.errors = open(os.path.join(cls.directory, "serve.err"), "w+")
        cls.server = subprocess.Popen(
            [WAVCO, "serve", "--data", DATA, "--listen", f"127.0.0.1:{cls.port}", "--log",
             os.path.join(cls.directory, "serve.log")],
            stdout=subprocess.PIPE, stderr=cls.errors, text=True, env=WITHOUT_CAIRO)
        cls.ready = cls.server.stdout.readline()

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(timeout=10)
        cls.server.stdout.close()
        cls.errors.close()
        shutil.rmtree(cls.directory)

    def url(self, path):
        return f"http://127.0.0.1:{self.port}{path}"

    def test_it_says_so_once_at_start(self):
        self.assertIn("the dashboard is at", self.ready)
        get(self.url("/api/plot.png"))
        self.errors.seek(0)
        self.assertEqual(self.errors.read(),
                         f"wavco serve: {SENTENCE}; the pictures are refused until it is "
                         "installed and the server started again\n")

    def test_the_status_and_every_picture_answer_say_it(self):
        status, body = get(self.url("/api/status"))
        self.assertEqual(status, 200)
        self.assertEqual(json.loads(body)["pictures"], {"available": False, "problem": SENTENCE})
        for path in ("/api/plot.png", "/api/plot.svg?to=city:TOKYO", "/api/map.png",
                     "/api/map.svg?grid=2"):
            with self.subTest(path=path):
                status, body = get(self.url(path))
                self.assertEqual(status, 503)
                self.assertEqual(json.loads(body), {"error": SENTENCE})
        # The numbers are served as ever.
        status, body = get(self.url("/api/map.csv?grid=30"))
        self.assertEqual(status, 200)
        self.assertEqual(get(self.url("/api/bands"))[0], 200)

    @unittest.skipUnless(CHROMIUM, "needs chromium")
    def test_the_page_shows_it(self):
        profile = tempfile.mkdtemp(dir=self.directory)
        page = subprocess.run(
            [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run",
             f"--user-data-dir={profile}", "--proxy-server=http://127.0.0.1:9",
             "--dump-dom", "--virtual-time-budget=5000", self.url("/")]
            + (["--no-sandbox"] if os.geteuid() == 0 else []),
            capture_output=True, text=True, timeout=120)
        self.assertIn(f">{SENTENCE}</p>", page.stdout)
        self.assertIn('id="notice"', page.stdout)


class PicturesAvailable(unittest.TestCase):
    def test_the_status_says_pictures_can_be_drawn(self):
        port = free_port()
        server = subprocess.Popen([WAVCO, "serve", "--data", DATA, "--listen",
                                   f"127.0.0.1:{port}", "--log", os.devnull],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            self.assertIn("the dashboard is at", server.stdout.readline())
            status, body = get(f"http://127.0.0.1:{port}/api/status")
            self.assertEqual(json.loads(body)["pictures"], {"available": True, "problem": None})
        finally:
            server.terminate()
            self.assertEqual(server.wait(timeout=10), 0)
            self.assertNotIn("libcairo2", server.stderr.read())
            server.stdout.close()
            server.stderr.close()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
