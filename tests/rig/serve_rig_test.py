#!/usr/bin/python3
"""wavco serve following a rig: Debian's rigctld with Hamlib's dummy rig on a free loopback
port, retuned with rigctl; /api/rig, /api/status and the questions asked with freq=rig against
the same questions at the rig's frequency; the rig paused (SIGSTOP), stopped and started again
while charts are asked for; fake rigs that answer garbage or late; the server without a rig;
and with --mqtt, the retained rig message and its Home Assistant discovery (the templates read
as Home Assistant reads them, with Jinja) against the documents at that frequency, on a
mosquitto broker of the test's own.

usage: serve_rig_test.py WAVCO DATA_DIR
Exits 77 (skipped) without rigctld and rigctl (libhamlib-utils).
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "serve"))
from rigctld_lib import FakeRig, Rigctld, have_hamlib, wait_until  # noqa: E402
from serve_lib import Server, copy_data  # noqa: E402

WAVCO, DATA = sys.argv[1:3]
MOMENT = {"date": "2026-12-22", "time": "14:37"}


def query(path, **parameters):
    return path + "?" + urllib.parse.urlencode(parameters)


class RigServer:
    """wavco serve --rig on a copy of the shipped data (without a rig when its address is
    None)."""

    def __init__(self, rig_address, *extra):
        self.folder = copy_data(DATA)
        self.server = Server(WAVCO, self.folder, *(["--rig", rig_address] if rig_address else []),
                             *extra)

    def get(self, target):
        return self.server.get(target)

    def json(self, target):
        status, _, body = self.server.get(target)
        if status != 200:
            raise AssertionError(f"{target}: {status} {body[:300]!r}")
        return json.loads(body)

    def rig(self):
        return self.json("/api/rig")

    def log(self):
        with open(self.server.log_path, errors="replace") as log:
            return log.read()

    def close(self):
        result = self.server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)
        return result


class FollowingRigctld(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rigctld = Rigctld()
        cls.served = RigServer(cls.rigctld.address)

    @classmethod
    def tearDownClass(cls):
        cls.served.close()
        cls.rigctld.stop()

    def wait_for_rig(self, condition, seconds, what):
        return wait_until(lambda: (lambda rig: rig if condition(rig) else None)(
            self.served.rig()), seconds, what)

    def test_1_the_rig_and_every_question_at_its_frequency(self):
        # The dummy rig starts on 145 MHz: outside the model, not a band of it.
        rig = self.wait_for_rig(lambda r: r["state"] == "connected", 5, "the first frequency")
        self.assertEqual(rig["frequency_hz"], 145000000)
        self.assertEqual((rig["in_model"], rig["frequency_mhz"], rig["band_m"]), (False, None, None))
        self.assertEqual(rig["rig"], self.rigctld.address)
        status, headers, body = self.served.get(query("/api/bands", freq="rig"))
        self.assertEqual(status, 409)
        self.assertEqual(json.loads(body)["error"],
                         f"freq=rig: the rig at {self.rigctld.address} is on 145.000 MHz, "
                         "outside the 2 to 50 MHz of the predictions")

        self.rigctld.tune(14074000)
        started = time.monotonic()
        rig = self.wait_for_rig(lambda r: r["frequency_hz"] == 14074000, 2, "the retune")
        print(f"retune seen in /api/rig after {time.monotonic() - started:.2f} s")
        self.assertEqual((rig["state"], rig["in_model"], rig["band_m"]), ("connected", True, 20))
        bands = self.served.json(query("/api/bands", freq="14.074", **MOMENT))
        self.assertEqual(rig["frequency_mhz"], bands["settings"]["frequency_mhz"])
        twenty = next(b for b in bands["bands"] if b["band_m"] == rig["band_m"])
        self.assertLessEqual(twenty["low_mhz"], 14.074)
        self.assertGreaterEqual(twenty["high_mhz"], 14.074)

        # Every question that takes a frequency: freq=rig gives the bytes of freq=14.074.
        for path, extra in [("/api/chart", {"to": "LONDON"}), ("/api/bands", {"to": "TOKYO"}),
                            ("/api/openings", {"table": "cities", "open": "true"}),
                            ("/api/plot.svg", {"to": "LONDON"}),
                            ("/api/map.json", {"grid": "10"})]:
            with self.subTest(path=path):
                status, headers, followed = self.served.get(
                    query(path, freq="rig", **MOMENT, **extra))
                self.assertEqual(status, 200, followed[:200])
                self.assertEqual(headers["cache-control"], "no-store")
                _, _, fixed = self.served.get(query(path, freq="14.074", **MOMENT, **extra))
                # Cairo numbers the surfaces of an SVG by the drawings of the process so far.
                self.assertEqual(re.sub(rb"surface\d+", b"surface", followed),
                                 re.sub(rb"surface\d+", b"surface", fixed))

        # The status document carries the rig too.
        shown = self.served.json("/api/status")["rig"]
        self.assertEqual({k: shown[k] for k in ("rig", "state", "frequency_hz", "band_m")},
                         {"rig": self.rigctld.address, "state": "connected",
                          "frequency_hz": 14074000, "band_m": 20})

        # Between the bands, and on another band.
        for hz, band in [(10000000, None), (7125000, 40)]:
            self.rigctld.tune(hz)
            rig = self.wait_for_rig(lambda r: r["frequency_hz"] == hz, 2, f"{hz} Hz")
            self.assertEqual((rig["in_model"], rig["band_m"]), (True, band))

    def test_2_paused_stopped_and_restarted_while_charts_are_answered(self):
        self.rigctld.tune(21074000)
        self.wait_for_rig(lambda r: r["frequency_hz"] == 21074000, 2, "21.074 MHz")
        stop = threading.Event()
        answers = []

        def ask():
            # Bounded: at most 20 a second for as long as the case runs, 3000 at most.
            while not stop.is_set() and len(answers) < 3000:
                begun = time.monotonic()
                status, _, _ = self.served.get(query("/api/chart", to="LONDON", freq="rig"))
                answers.append((status, time.monotonic() - begun))
                time.sleep(0.05)

        askers = [threading.Thread(target=ask) for _ in range(2)]
        for asker in askers:
            asker.start()
        try:
            self.rigctld.pause()
            rig = self.wait_for_rig(lambda r: r["state"] == "lost", 5, "the paused rig lost")
            self.assertEqual(rig["reason"], "no answer from rigctld within 2 s")
            self.assertEqual(rig["frequency_hz"], 21074000, "the last frequency is kept")
            self.assertEqual(self.served.json("/api/status")["rig"]["state"], "lost")
            status, headers, body = self.served.get(query("/api/chart", freq="rig"))
            self.assertEqual((status, headers.get("retry-after")), (503, "2"))
            self.assertIn("its last frequency was 21.074 MHz at ", json.loads(body)["error"])
            self.assertIn(f"rig {self.rigctld.address} lost: no answer from rigctld within 2 s",
                          self.served.log())
            self.rigctld.resume()
            self.wait_for_rig(lambda r: r["state"] == "connected", 20, "the rig back")

            self.rigctld.stop()
            rig = self.wait_for_rig(lambda r: r["state"] == "lost", 5, "the stopped rig lost")
            self.assertIn(rig["reason"], ["rigctld closed the connection",
                                          "cannot connect to rigctld: Connection refused"])
            time.sleep(3)  # a few retries
            self.rigctld.start()
            # The dummy rig starts again on 145 MHz.
            rig = self.wait_for_rig(lambda r: r["state"] == "connected", 20, "the restarted rig")
            self.assertEqual(rig["frequency_hz"], 145000000)
        finally:
            stop.set()
            for asker in askers:
                asker.join()
        self.assertIn(f"rig {self.rigctld.address} connected", self.served.log())
        # Every chart answered meanwhile: at the rig's frequency, or 503/409 while it had none
        # to give; and none waited on the rig (its answer timeout is 2 s).
        statuses = {status for status, _ in answers}
        self.assertLessEqual(statuses, {200, 503, 409}, statuses)
        self.assertIn(200, statuses)
        slowest = max(seconds for _, seconds in answers)
        print(f"{len(answers)} charts, the slowest in {slowest * 1000:.0f} ms")
        self.assertLess(slowest, 1.0)


class RigsThatMisbehave(unittest.TestCase):
    def test_garbage_and_late_answers_are_reasons_and_never_hold_the_server(self):
        for answer, delay, reason in [
                (b"FM\n15000\n", 0, 'rigctld answered "FM" to get_freq, not a frequency'),
                (b"\x1b[2J" * 100, 0, "rigctld sent 256 bytes without a line end"),
                (b"14074000\n", 30, "no answer from rigctld within 2 s")]:
            with self.subTest(reason=reason):
                fake = FakeRig(answer, delay)
                served = RigServer(fake.address)
                try:
                    rig = wait_until(lambda: (lambda r: r if r["state"] == "lost" else None)(
                        served.rig()), 6, reason)
                    self.assertEqual(rig["reason"], reason)
                    begun = time.monotonic()
                    status, _, _ = served.get(query("/api/chart", to="LONDON"))
                    self.assertEqual(status, 200)
                    self.assertLess(time.monotonic() - begun, 1.0)
                finally:
                    code, seconds = served.close()
                    fake.close()
                # Stopped within a second, though the poller may be waiting on the rig.
                self.assertEqual(code, 0)
                self.assertLess(seconds, 1.5)


class WithoutARig(unittest.TestCase):
    def test_the_rig_is_refused_and_said_missing(self):
        folder = copy_data(DATA)
        server = Server(WAVCO, folder)
        try:
            status, _, body = server.get("/api/rig")
            self.assertEqual(status, 404)
            self.assertEqual(json.loads(body)["error"],
                             "this server follows no rig (wavco serve --rig HOST[:PORT])")
            status, _, body = server.get("/api/chart?freq=rig")
            self.assertEqual(status, 400)
            _, _, body = server.get("/api/status")
            self.assertIsNone(json.loads(body)["rig"])
        finally:
            server.stop()
            shutil.rmtree(folder, ignore_errors=True)

    def test_a_bad_rig_address_is_a_usage_error(self):
        result = subprocess.run([WAVCO, "serve", "--data", DATA, "--rig", "localhost:0"],
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.splitlines()[0],
                         'wavco: --rig "localhost:0": the port is not a number from 1 to 65535; '
                         "give HOST or HOST:PORT (rigctld's port, 4532 by default)")


class RigOverMqtt(unittest.TestCase):
    """The rig's retained message and discovery, on a broker of the test's own."""

    @classmethod
    def setUpClass(cls):
        try:
            import jinja2
        except ImportError:
            raise unittest.SkipTest("python3-jinja2 reads the templates")
        if not shutil.which("mosquitto") and not os.path.exists("/usr/sbin/mosquitto"):
            raise unittest.SkipTest("mosquitto is not installed")
        sys.argv[1:3] = [WAVCO, DATA]
        sys.path.insert(0, os.path.join(HERE, "..", "mqtt"))
        import broker_test
        cls.templates = jinja2.Environment()
        cls.directory = tempfile.mkdtemp()
        cls.broker = broker_test.Broker(cls.directory)
        cls.rigctld = Rigctld()
        cls.rigctld.tune(14074000)
        cls.served = RigServer(cls.rigctld.address, "--mqtt", f"mqtt://127.0.0.1:{cls.broker.port}",
                               "--mqtt-path", "city:TOKYO")

    @classmethod
    def tearDownClass(cls):
        cls.served.close()
        cls.rigctld.stop()
        cls.broker.close()
        shutil.rmtree(cls.directory, ignore_errors=True)

    def render(self, template, payload):
        return self.templates.from_string(template).render(value_json=payload).strip()

    def rig_message(self, condition, what):
        return wait_until(lambda: (lambda m: m if m and condition(m) else None)(
            json.loads(self.broker.state("wavco/N0CALL/rig") or "null")), 10, what)

    def available(self, config, payload):
        """What Home Assistant makes of the availability list: every entry must say online."""
        return all(self.render(entry.get("value_template", "{{ value }}"),
                               payload) == entry["payload_available"]
                   for entry in config["availability"] if entry["topic"].endswith("/rig"))

    def test_the_message_and_its_sensors_follow_the_rig(self):
        # The paths by their slugs, as the path's own topics name them.
        ends = {"": self.served.json("/api/status")["destination"]["name"], "city:TOKYO": "TOKYO"}
        slugs = {to: re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-")
                 for to, name in ends.items()}
        band_topic = "homeassistant/sensor/wavco_N0CALL/rig_band/config"
        band_config = json.loads(wait_until(lambda: self.broker.state(band_topic), 10,
                                            band_topic))
        self.assertEqual(band_config["state_topic"], "wavco/N0CALL/rig")
        path_configs = {}
        for to, slug in slugs.items():
            topic = f"homeassistant/binary_sensor/wavco_N0CALL/{slug}_rig_open/config"
            path_configs[to] = json.loads(wait_until(lambda: self.broker.state(topic), 10, topic))
            self.assertEqual(path_configs[to]["name"], "Open at the rig's frequency")
            # In the path's own device, beside its band sensors.
            self.assertEqual(path_configs[to]["device"]["identifiers"],
                             [f"wavco_N0CALL_{slug}"])
        path_config = path_configs[""]

        message = self.rig_message(lambda m: m["frequency_hz"] == 14074000, "14.074 MHz")
        self.assertEqual((message["state"], message["band_m"]), ("connected", 20))
        date, clock = message["time"][:10], message["time"][11:16]
        bands = self.served.json(query("/api/bands", freq="14.074", date=date, time=clock))
        self.assertEqual(message["frequency_mhz"], bands["settings"]["frequency_mhz"])
        verdicts = {}
        for to, slug in slugs.items():
            chart = self.served.json(query("/api/chart", freq="14.074", date=date, time=clock,
                                           **({"to": to} if to else {})))
            verdicts[slug] = chart["hours"][chart["now_hour_utc"]]["open"]
            self.assertEqual(self.render(path_configs[to]["value_template"], message),
                             "ON" if verdicts[slug] else "OFF")
            self.assertTrue(self.available(path_configs[to], message))
        self.assertEqual(message["paths"], verdicts)
        self.assertEqual(self.render(band_config["value_template"], message), "20 m")
        self.assertTrue(self.available(band_config, message))

        # Between bands, and a VHF rig: the path's sensor is unavailable, never closed.
        self.rigctld.tune(10000000)
        message = self.rig_message(lambda m: m["frequency_hz"] == 10000000, "10 MHz")
        self.assertEqual(self.render(band_config["value_template"], message), "between bands")
        self.rigctld.tune(145000000)
        message = self.rig_message(lambda m: m["frequency_hz"] == 145000000, "145 MHz")
        self.assertEqual(message["paths"], {slug: None for slug in slugs.values()})
        self.assertEqual(self.render(band_config["value_template"], message),
                         "outside the model")
        self.assertTrue(self.available(band_config, message))
        self.assertFalse(self.available(path_config, message))

        # A lost rig makes both unavailable.
        self.rigctld.pause()
        try:
            message = self.rig_message(lambda m: m["state"] == "lost", "the rig lost")
            self.assertFalse(self.available(band_config, message))
            self.assertFalse(self.available(path_config, message))
        finally:
            self.rigctld.resume()

        # Started again without --rig, the server takes the rig's entities out of discovery
        # with the state they read; the paths' own stay.
        self.served.close()
        type(self).served = RigServer(None, "--mqtt", f"mqtt://127.0.0.1:{self.broker.port}")
        for topic in [band_topic, "wavco/N0CALL/rig"] + [
                f"homeassistant/binary_sensor/wavco_N0CALL/{slug}_rig_open/config"
                for slug in slugs.values()]:
            wait_until(lambda: not self.broker.subscribe_once(topic, 1), 30, topic + " cleared")
        self.assertTrue(self.broker.subscribe_once(
            f"homeassistant/binary_sensor/wavco_N0CALL/{slugs['']}_20m/config", 1))


if __name__ == "__main__":
    if not have_hamlib():
        print("rigctld and rigctl (libhamlib-utils) are not installed")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
