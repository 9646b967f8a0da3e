#!/usr/bin/env python3
"""The kiosk as far as a machine without a display allows: the autostart entry checked by
desktop-file-validate, and the launcher packaging/wavco-kiosk run on its own command line with
Chromium made headless by the options after "--" (the page's DOM dumped), against the built
wavco serve on 127.0.0.1: it waits for a server that comes late, the page shows the station
and holds its screen wake lock; a server that never comes is waited for only as long as asked,
and no browser is started on a page that cannot come.
Exits 77 (skipped) without Chromium.

usage: kiosk_test.py WAVCO DATA_DIR KIOSK DESKTOP_ENTRY_TEMPLATE
"""

import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

WAVCO, DATA, KIOSK, ENTRY = (os.path.abspath(argument) for argument in sys.argv[1:5])
CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
# Headless, the DOM to standard output once the page has run for five seconds of its time;
# anything but loopback goes to a closed port, so the page reaches no other host.
HEADLESS = ["--headless", "--disable-gpu", "--dump-dom", "--virtual-time-budget=5000",
            "--proxy-server=http://127.0.0.1:9"] + (["--no-sandbox"] if os.geteuid() == 0 else [])


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Kiosk(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp()
        self.port = free_port()
        self.server = None

    def tearDown(self):
        if self.server:
            self.server.terminate()
            self.server.wait(timeout=10)
        shutil.rmtree(self.home)

    def start_server(self):
        self.server = subprocess.Popen(
            [WAVCO, "serve", "--data", DATA, "--listen", f"127.0.0.1:{self.port}", "--log",
             os.devnull], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def launch(self, url, wait):
        environment = dict(os.environ, HOME=self.home, WAVCO_KIOSK_WAIT=str(wait))
        environment.pop("XDG_CACHE_HOME", None)
        return subprocess.Popen([KIOSK, url, "--"] + HEADLESS, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, env=environment)

    def test_the_autostart_entry_is_valid(self):
        with open(ENTRY) as template:
            entry = template.read().replace("@WAVCO_INSTALLED_LIBEXECDIR@", "/usr/libexec/wavco")
        self.assertIn("Exec=/usr/libexec/wavco/wavco-kiosk\n", entry)
        path = os.path.join(self.home, "wavco-kiosk.desktop")
        with open(path, "w") as file:
            file.write(entry)
        result = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    def test_it_waits_for_the_server_and_shows_the_dashboard_awake(self):
        kiosk = self.launch(f"http://127.0.0.1:{self.port}/?to=city:TOKYO", 60)
        time.sleep(2)
        self.assertIsNone(kiosk.poll())  # still waiting
        self.start_server()
        page, errors = kiosk.communicate(timeout=120)
        self.assertEqual(kiosk.returncode, 0, errors)
        self.assertIn(f"wavco-kiosk: waiting for the server at http://127.0.0.1:{self.port}/",
                      errors)
        self.assertRegex(page, r'<html[^>]* data-screen-lock="held"')
        self.assertRegex(page, r'id="call"[^>]*>N0CALL<')
        # The page's view is the address's: the far end asked for.
        self.assertRegex(page, r'id="path-info"[^>]*>[^<]*QM05aq')
        self.assertNotIn("No answer from the server", page)
        # Its own profile, beside the user's.
        self.assertTrue(os.path.isdir(os.path.join(self.home, ".cache", "wavco-kiosk")))

    def test_a_server_that_does_not_come_is_waited_for_as_long_as_asked(self):
        started = time.monotonic()
        kiosk = self.launch(f"http://127.0.0.1:{self.port}/", 2)
        page, errors = kiosk.communicate(timeout=60)
        self.assertEqual(kiosk.returncode, 1, errors)
        self.assertGreaterEqual(time.monotonic() - started, 2)
        self.assertIn("no answer from http://127.0.0.1:%d/ after 2 s" % self.port, errors)
        self.assertEqual(page, "")  # no browser on a page that cannot come

    def test_a_wrong_address_is_refused(self):
        kiosk = self.launch("ftp://127.0.0.1/", 1)
        _, errors = kiosk.communicate(timeout=30)
        self.assertEqual(kiosk.returncode, 2)
        self.assertIn("must be an http:// one", errors)


if __name__ == "__main__":
    if not CHROMIUM:
        print("kiosk_test: chromium is not installed; skipped")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
