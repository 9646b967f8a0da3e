#!/usr/bin/env python3
"""wavco serve's band publisher against a real mosquitto broker of the test's own, on a free
port of 127.0.0.1 with a configuration file in a temporary directory: the retained messages
against /api/bands of the same moment, Home Assistant's discovery configurations (a binary
sensor per band, the numeric sensors, the far end in the names), a second path, the removal of
a former destination's entities, the last will on a kill, the goodbye on SIGTERM, a reconnect
after the broker restarts while HTTP goes on, a password file, prefixes, TLS, --listen none and
the options' errors.

usage: broker_test.py WAVCO DATA_DIR
"""

import datetime
import getpass
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request

WAVCO, DATA = sys.argv[1:3]
BANDS = ["160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m"]
# The discovery configurations of one path: a binary sensor per band and four sensors.
SENSORS = ["muf", "luf", "ssn", "best_band"]
PATH_CONFIGS = len(BANDS) + len(SENSORS)
# The retained messages of the station with one path: its state, the bands and the path.
ONE_PATH = 1 + len(BANDS) + 1
LONDON = "wavco/N0CALL/to/london-england"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(predicate, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class Broker:
    """A mosquitto of the test's own; stop() and start() again keep its port."""

    def __init__(self, directory, password_file=None, tls=None):
        self.port = free_port()
        self.tls = tls
        self.config = os.path.join(directory, "mosquitto.conf")
        with open(self.config, "w") as config:
            config.write(f"listener {self.port} 127.0.0.1\n")
            if tls:
                config.write(f"cafile {tls['ca']}\ncertfile {tls['cert']}\n"
                             f"keyfile {tls['key']}\n")
            config.write("persistence false\nlog_dest stderr\n")
            # As root the broker would switch to the user "mosquitto"; it stays the test's.
            config.write(f"user {getpass.getuser()}\n")
            if password_file:
                config.write(f"allow_anonymous false\npassword_file {password_file}\n")
            else:
                config.write("allow_anonymous true\n")
        self.log = open(os.path.join(directory, "mosquitto.log"), "ab")
        self.process = None
        self.start()

    def start(self):
        self.process = subprocess.Popen(["mosquitto", "-c", self.config], stdout=self.log,
                                        stderr=self.log)

        def accepting():
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=0.2).close()
                return True
            except OSError:
                return False

        wait_until(accepting, 10, "the broker to listen")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.process = None

    def close(self):
        self.stop()
        self.log.close()

    def subscribe_once(self, topic_filter, count):
        result = subprocess.run(
            ["mosquitto_sub", "-h", "127.0.0.1", "-p", str(self.port), "-t", topic_filter,
             "--retained-only", "-C", str(count), "-W", "2", "-F", "%t %p"]
            + (["--cafile", self.tls["ca"]] if self.tls else []),
            capture_output=True, text=True, timeout=15)
        messages = {}
        for line in result.stdout.splitlines():
            topic, _, payload = line.partition(" ")
            messages[topic] = payload
        return messages

    def retained(self, topic_filter, count):
        """The retained messages under the filter, {topic: payload}, once there are `count`
        (a subscription ends at the first message that is not retained, one published while
        it runs, so it is made again until all are there)."""
        found = {}

        def complete():
            found.clear()
            found.update(self.subscribe_once(topic_filter, count))
            return len(found) >= count

        try:
            wait_until(complete, 15, f"{count} retained messages under {topic_filter}")
        except AssertionError:
            pass  # the caller's checks say what is missing
        return dict(found)

    def state(self, topic):
        return self.retained(topic, 1).get(topic)

    def publish_retained(self, topic, payload):
        subprocess.run(["mosquitto_pub", "-h", "127.0.0.1", "-p", str(self.port), "-r", "-q", "1",
                        "-t", topic, "-m", payload], check=True, timeout=15)

    def wait_until_gone(self, topic_filter, topics):
        """Waits until the broker retains none of the topics under the filter."""
        def gone():
            held = self.subscribe_once(topic_filter, 1000)
            return not any(topic in held for topic in topics)

        wait_until(gone, 20, f"{sorted(topics)} to be cleared")


class Publisher:
    """wavco serve with the publisher, its log in a file."""

    def __init__(self, directory, data, broker_url, extra=(), environment=None):
        self.log_path = os.path.join(directory, "publisher.log")
        self.log = open(self.log_path, "ab")
        self.data = data
        self.http_port = None
        if "--listen" in extra:
            command = [WAVCO, "serve", "--data", data]
        else:
            self.http_port = free_port()
            command = [WAVCO, "serve", "--data", data, "--listen",
                       f"127.0.0.1:{self.http_port}"]
        command += ["--mqtt", broker_url] + list(extra)
        self.process = subprocess.Popen(command, stdout=self.log, stderr=self.log,
                                        env=environment)

    def log_text(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    def wait_for_log(self, text, times=1, seconds=10):
        wait_until(lambda: self.log_text().count(text) >= times, seconds,
                   f"{text!r} in the log:\n" + self.log_text())

    def stop(self, sig=signal.SIGTERM):
        if self.process.poll() is None:
            self.process.send_signal(sig)
        return self.process.wait(timeout=10)

    def bands_document(self, moment, to=None):
        """The reference: the bands document of the path to `to` (None: the default
        destination) at the moment."""
        date, clock = moment.strftime("%Y-%m-%d"), moment.strftime("%H:%M")
        if self.http_port is None:
            # Without HTTP: the command line's document, without TO the default destination.
            text = subprocess.run([WAVCO, "bands", "--data", self.data, "--date", date, "--time",
                                   clock, "--format", "json"] + ([to] if to else []),
                                  capture_output=True, text=True, check=True, timeout=30).stdout
            return json.loads(text)
        query = {"date": date, "time": clock}
        if to:
            query["to"] = to
        url = f"http://127.0.0.1:{self.http_port}/api/bands?" + urllib.parse.urlencode(query)
        with urllib.request.urlopen(url, timeout=10) as response:
            return json.loads(response.read())


def parse_moment(text):
    return datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ")


class BrokerTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp()
        self.data = os.path.join(self.directory, "data")
        os.mkdir(self.data)
        for name in os.listdir(DATA):
            if name.endswith((".DAT", ".CFG")):
                shutil.copy(os.path.join(DATA, name), self.data)
        self.broker = None
        self.publishers = []

    def tearDown(self):
        for publisher in self.publishers:
            if publisher.process.poll() is None:
                publisher.process.kill()
                publisher.process.wait()
            publisher.log.close()
        if self.broker:
            self.broker.close()
        shutil.rmtree(self.directory)

    def start(self, password_file=None, extra=(), url=None, environment=None):
        if not self.broker:
            self.broker = Broker(self.directory, password_file)
        publisher = Publisher(self.directory, self.data,
                              url or f"mqtt://127.0.0.1:{self.broker.port}", extra, environment)
        self.publishers.append(publisher)
        return publisher

    def check_path_against_documents(self, publisher, messages, path=LONDON, to=None):
        """The band and path messages of one path against its bands document of the moment
        they give: its numbers of the current hour and the verdicts it states."""
        moment = parse_moment(json.loads(messages[f"{path}/path"])["time"])
        document = publisher.bands_document(moment, to)
        hour = document["now_hour_utc"]
        self.assertEqual(hour, moment.hour)
        numbers = document["hours"][hour]
        for band in BANDS:
            payload = json.loads(messages[f"{path}/bands/{band}"])
            self.assertEqual(set(payload),
                             {"open", "next_change", "next", "to", "luf_mhz", "muf_mhz", "time"})
            self.assertEqual(parse_moment(payload["time"]), moment)
            self.assertEqual(payload["to"], document["to"]["name"])
            self.assertEqual(payload["luf_mhz"], numbers["luf_mhz"])
            self.assertEqual(payload["muf_mhz"], numbers["muf_mhz"])
            stated = next(b for b in document["bands"] if f"{b['band_m']}m" == band)
            self.assertEqual(payload["open"], stated["open_now"], band)
            self.assertEqual(payload["open"], stated["open"][hour], band)
            change = stated["next_change"]
            if change:
                self.assertEqual(payload["next_change"],
                                 "%sT%02d:00:00Z" % (change["date"], change["hour_utc"]), band)
                verb = "opens" if change["opens"] else "closes"
                self.assertEqual(payload["next"], "%s %02d:00" % (verb, change["hour_utc"]))
            else:
                self.assertIsNone(payload["next_change"], band)
                self.assertEqual(payload["next"], "open all day" if payload["open"]
                                 else "closed all day")
        numbers_message = json.loads(messages[f"{path}/path"])
        self.assertEqual(numbers_message["to"], document["to"]["name"])
        self.assertEqual(numbers_message["locator"], document["to"]["locator"])
        self.assertEqual(numbers_message["luf_mhz"], numbers["luf_mhz"])
        self.assertEqual(numbers_message["muf_mhz"], numbers["muf_mhz"])
        self.assertEqual(numbers_message["sunspot_number"], document["settings"]["sunspot_number"])
        best = document["best_band_now"]
        self.assertEqual(numbers_message["best_band_m"], best)
        self.assertEqual(numbers_message["best_band"], f"{best} m" if best else None)

    def check_discovery(self, configs, call, slug, far_end, messages):
        """The configurations of one path: its device and every entity named for the far end,
        their state topics among the retained messages."""
        node = f"homeassistant/%s/wavco_{call}/{slug}_%s/config"
        self.assertEqual(
            {topic for topic in configs if f"/wavco_{call}/{slug}_" in topic},
            {node % ("binary_sensor", band) for band in BANDS}
            | {node % ("sensor", sensor) for sensor in SENSORS})
        unique_ids = set()
        for band in BANDS:
            config = json.loads(configs[node % ("binary_sensor", band)])
            self.assertEqual(config["state_topic"], f"wavco/{call}/to/{slug}/bands/{band}")
            self.assertEqual(config["json_attributes_topic"], config["state_topic"])
            self.assertEqual(config["name"], band[:-1] + " m")
        for sensor in SENSORS:
            config = json.loads(configs[node % ("sensor", sensor)])
            self.assertEqual(config["state_topic"], f"wavco/{call}/to/{slug}/path")
        for topic, text in configs.items():
            if f"/wavco_{call}/{slug}_" not in topic:
                continue
            config = json.loads(text)
            unique_ids.add(config["unique_id"])
            self.assertTrue(config["unique_id"].startswith(f"wavco_{call}_{slug}_"))
            self.assertIn(config["state_topic"], messages)
            self.assertEqual(config["availability_topic"], f"wavco/{call}/state")
            self.assertEqual((config["payload_available"], config["payload_not_available"]),
                             ("online", "offline"))
            self.assertEqual(config["device"]["name"], f"{call} to {far_end}")
            self.assertEqual(config["device"]["identifiers"], [f"wavco_{call}_{slug}"])
        self.assertEqual(len(unique_ids), PATH_CONFIGS)
        # The numbers Home Assistant can graph.
        for sensor in ("muf", "luf"):
            config = json.loads(configs[node % ("sensor", sensor)])
            self.assertEqual((config["unit_of_measurement"], config["device_class"],
                              config["state_class"]), ("MHz", "frequency", "measurement"))
            self.assertEqual(config["value_template"], "{{ value_json.%s_mhz }}" % sensor)
        self.assertEqual(json.loads(configs[node % ("sensor", "ssn")])["state_class"],
                         "measurement")
        best = json.loads(configs[node % ("sensor", "best_band")])
        self.assertEqual(best["options"], [band[:-1] + " m" for band in BANDS] + ["none"])

    def test_retained_bands_match_the_bands_document_and_discovery_describes_them(self):
        publisher = self.start()
        publisher.wait_for_log("mqtt: connected to")
        messages = self.broker.retained("wavco/#", ONE_PATH)
        self.assertEqual(messages.get("wavco/N0CALL/state"), "online")
        self.check_path_against_documents(publisher, messages)

        configs = self.broker.retained("homeassistant/#", PATH_CONFIGS)
        self.assertEqual(len(configs), PATH_CONFIGS)
        self.check_discovery(configs, "N0CALL", "london-england", "LONDON, ENGLAND", messages)
        self.assertIn("mqtt: publishing the paths to LONDON, ENGLAND "
                      "(wavco/N0CALL/to/london-england/path)", publisher.log_text())

        # SIGTERM: within a second, exit 0, and "offline" said before leaving.
        started = time.monotonic()
        self.assertEqual(publisher.stop(), 0)
        self.assertLess(time.monotonic() - started, 1.5)
        self.assertEqual(self.broker.state("wavco/N0CALL/state"), "offline")
        self.assertIn("wavco/N0CALL/state is offline", publisher.log_text())

    def test_mqtt_path_publishes_a_second_path_of_its_own(self):
        publisher = self.start(extra=["--mqtt-path", "city:TOKYO"])
        publisher.wait_for_log("mqtt: connected to")
        messages = self.broker.retained("wavco/#", 1 + 2 * (ONE_PATH - 1))
        self.check_path_against_documents(publisher, messages)
        self.check_path_against_documents(publisher, messages, "wavco/N0CALL/to/tokyo",
                                          "city:TOKYO")
        configs = self.broker.retained("homeassistant/#", 2 * PATH_CONFIGS)
        self.assertEqual(len(configs), 2 * PATH_CONFIGS)
        self.check_discovery(configs, "N0CALL", "london-england", "LONDON, ENGLAND", messages)
        self.check_discovery(configs, "N0CALL", "tokyo", "TOKYO", messages)

    def test_a_new_default_destination_removes_the_old_ones_entities(self):
        self.broker = Broker(self.directory)
        # What an earlier version left: the station-wide layout of the bands.
        old = {f"homeassistant/binary_sensor/wavco_N0CALL/{band}/config" for band in BANDS}
        old_states = {f"wavco/N0CALL/bands/{band}" for band in BANDS}
        for band in BANDS:
            self.broker.publish_retained(
                f"homeassistant/binary_sensor/wavco_N0CALL/{band}/config",
                json.dumps({"name": band, "state_topic": f"wavco/N0CALL/bands/{band}",
                            "json_attributes_topic": f"wavco/N0CALL/bands/{band}"}))
            self.broker.publish_retained(f"wavco/N0CALL/bands/{band}", '{"open":true}')
        # Another station's configuration is not this one's to clear.
        other = "homeassistant/binary_sensor/wavco_W1AW/20m/config"
        self.broker.publish_retained(other, "{}")

        london = self.start()
        london.wait_for_log("mqtt: connected to")
        self.broker.wait_until_gone("homeassistant/#", old)
        self.broker.wait_until_gone("wavco/#", old_states)
        london.wait_for_log(f"mqtt: removed 1 entity no longer published from discovery",
                            times=len(BANDS))
        self.assertEqual(london.stop(), 0)

        # wavcoset makes Tokyo the default destination; at the next start its entities come
        # and London's go, with their retained messages.
        config = os.path.join(self.data, "WAVCOPRE.CFG")
        with open(config, "rb") as file:
            text = file.read()
        with open(config, "wb") as file:
            file.write(text.replace(b'"LONDON, ENGLAND",51.5,.125', b'"TOKYO, JAPAN",35.7,-139.7'))
        tokyo = self.start()
        tokyo.wait_for_log("mqtt: connected to")
        london_configs = {f"homeassistant/binary_sensor/wavco_N0CALL/london-england_{band}/config"
                          for band in BANDS} | {
            f"homeassistant/sensor/wavco_N0CALL/london-england_{sensor}/config"
            for sensor in SENSORS}
        self.broker.wait_until_gone("homeassistant/#", london_configs)
        self.broker.wait_until_gone("wavco/#", {f"{LONDON}/path", f"{LONDON}/bands/20m"})
        messages = self.broker.retained("wavco/#", ONE_PATH)
        self.assertEqual(len(messages), ONE_PATH)
        self.check_path_against_documents(tokyo, messages, "wavco/N0CALL/to/tokyo-japan")
        configs = self.broker.retained("homeassistant/#", PATH_CONFIGS + 1)
        self.assertEqual(set(configs) - {other}, {
            topic for topic in configs if "/wavco_N0CALL/tokyo-japan_" in topic})
        self.check_discovery(configs, "N0CALL", "tokyo-japan", "TOKYO, JAPAN", messages)
        self.assertIn(other, configs)
        tokyo.wait_for_log("mqtt: removed 1 entity no longer published from discovery",
                           times=PATH_CONFIGS)

    def test_a_killed_publisher_leaves_its_last_will(self):
        publisher = self.start()
        publisher.wait_for_log("mqtt: connected to")
        wait_until(lambda: self.broker.state("wavco/N0CALL/state") == "online", 5, "online")
        publisher.stop(signal.SIGKILL)
        wait_until(lambda: self.broker.state("wavco/N0CALL/state") == "offline", 5,
                   "the last will")

    def test_the_publisher_reconnects_after_the_broker_restarts(self):
        publisher = self.start()
        publisher.wait_for_log("mqtt: connected to")
        self.broker.stop()
        publisher.wait_for_log("mqtt: lost the connection to")
        # The broker keeps nothing (no persistence): what it holds after the restart was sent
        # again on the reconnect.
        self.broker.start()
        publisher.wait_for_log("mqtt: connected to", times=2, seconds=20)
        messages = self.broker.retained("wavco/#", ONE_PATH)
        self.assertEqual(messages.get("wavco/N0CALL/state"), "online")
        self.check_path_against_documents(publisher, messages)
        self.assertEqual(len(self.broker.retained("homeassistant/#", PATH_CONFIGS)), PATH_CONFIGS)
        self.assertIsNone(publisher.process.poll())
        self.assertIn("next try in 1 s", publisher.log_text())

    def test_a_user_and_password_file_are_presented(self):
        passwords = os.path.join(self.directory, "broker.passwords")
        subprocess.run(["mosquitto_passwd", "-b", "-c", passwords, "shack", "right horse"],
                       check=True, capture_output=True)
        os.chmod(passwords, 0o644)  # the broker's own file, read by the broker's user
        good = os.path.join(self.directory, "good.secret")
        bad = os.path.join(self.directory, "bad.secret")
        for path, secret in ((good, "right horse\n"), (bad, "wrong horse\n")):
            with open(path, "w") as file:
                file.write(secret)
            os.chmod(path, 0o600)

        refused = self.start(password_file=passwords,
                             extra=["--mqtt-user", "shack", "--mqtt-password-file", bad])
        refused.wait_for_log("not authorised")
        self.assertIn("next try in", refused.log_text())
        self.assertIsNone(refused.process.poll())  # it goes on trying
        self.assertEqual(refused.stop(), 0)

        accepted = self.start(extra=["--mqtt-user", "shack", "--mqtt-password-file", good])
        accepted.wait_for_log("mqtt: connected to")
        self.assertEqual(accepted.stop(), 0)

        # A password file others can read is refused before anything starts.
        os.chmod(good, 0o644)
        exposed = self.start(extra=["--mqtt-user", "shack", "--mqtt-password-file", good])
        self.assertEqual(exposed.process.wait(timeout=10), 1)
        self.assertIn("other users can read it", exposed.log_text())

    def test_prefixes_and_a_call_sign_that_is_not_one_level(self):
        config = os.path.join(self.data, "WAVCOPRE.CFG")
        with open(config, "rb") as file:
            text = file.read()
        with open(config, "wb") as file:
            file.write(text.replace(b'"N0CALL"', b'"VP2E/N0CALL"'))
        publisher = self.start(extra=["--mqtt-prefix", "shack/wavco",
                                      "--mqtt-discovery-prefix", "ha"])
        publisher.wait_for_log("mqtt: connected to")
        messages = self.broker.retained("shack/wavco/#", ONE_PATH)
        self.assertEqual(messages.get("shack/wavco/VP2E_N0CALL/state"), "online")
        self.check_path_against_documents(publisher, messages,
                                          "shack/wavco/VP2E_N0CALL/to/london-england")
        configs = self.broker.retained("ha/binary_sensor/#", len(BANDS))
        config = json.loads(
            configs["ha/binary_sensor/wavco_VP2E_N0CALL/london-england_20m/config"])
        self.assertEqual(config["device"]["name"], "VP2E/N0CALL to LONDON, ENGLAND")
        self.assertEqual(config["availability_topic"], "shack/wavco/VP2E_N0CALL/state")

    def test_the_http_side_serves_while_the_broker_is_away(self):
        publisher = self.start()
        publisher.wait_for_log("mqtt: connected to")
        self.broker.stop()
        publisher.wait_for_log("mqtt: lost the connection to")
        publisher.wait_for_log("mqtt: cannot connect to")
        document = publisher.bands_document(datetime.datetime.utcnow())
        self.assertEqual(document["command"], "bands")
        with urllib.request.urlopen(f"http://127.0.0.1:{publisher.http_port}/api/status",
                                    timeout=10) as response:
            self.assertEqual(response.status, 200)
        started = time.monotonic()
        self.assertEqual(publisher.stop(), 0)
        self.assertLess(time.monotonic() - started, 1.5)

    def test_listen_none_runs_the_publisher_alone(self):
        publisher = self.start(extra=["--listen", "none"])
        publisher.wait_for_log("mqtt: connected to")
        messages = self.broker.retained("wavco/#", ONE_PATH)
        self.assertEqual(messages.get("wavco/N0CALL/state"), "online")
        self.check_path_against_documents(publisher, messages)
        self.assertEqual(publisher.stop(signal.SIGINT), 0)
        self.assertEqual(self.broker.state("wavco/N0CALL/state"), "offline")

    def test_bad_mqtt_options_stop_serve_before_it_starts(self):
        secret = os.path.join(self.directory, "secret")
        with open(secret, "w") as file:
            file.write("pw\n")
        os.chmod(secret, 0o600)
        cases = [
            (["--mqtt", "http://broker"], 2, "not an MQTT address"),
            (["--mqtt-user", "shack"], 2, "need --mqtt URL"),
            (["--mqtt", "mqtt://127.0.0.1", "--mqtt-password-file", secret], 2,
             "needs --mqtt-user"),
            (["--mqtt", "mqtt://127.0.0.1", "--mqtt-prefix", "a/+/b"], 2, "wildcards"),
            (["--mqtt", "mqtt://127.0.0.1", "--mqtt-user", "u", "--mqtt-password-file",
              secret + ".missing"], 1, "Cannot use the password file"),
            (["--mqtt-path", "city:TOKYO"], 2, "need --mqtt URL"),
            (["--mqtt", "mqtt://127.0.0.1", "--mqtt-path", "NOWHERE AT ALL"], 2,
             "--mqtt-path NOWHERE AT ALL: "),
        ]
        for arguments, status, message in cases:
            result = subprocess.run([WAVCO, "serve", "--data", self.data, "--listen", "none"]
                                    + arguments, capture_output=True, text=True, timeout=10)
            self.assertEqual(result.returncode, status, arguments)
            self.assertIn(message, result.stderr)
            self.assertNotIn("running until", result.stdout)

    def make_certificates(self):
        """A CA of the test's own and the broker's certificate for 127.0.0.1, signed by it."""
        names = {name: os.path.join(self.directory, name)
                 for name in ("ca.pem", "ca.key", "server.csr", "server.pem", "server.key",
                              "san.ext")}
        with open(names["san.ext"], "w") as extension:
            extension.write("subjectAltName=IP:127.0.0.1\n")
        quiet = {"check": True, "capture_output": True, "timeout": 60}
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=wavco test CA", "-keyout", names["ca.key"], "-out",
                        names["ca.pem"]], **quiet)
        subprocess.run(["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj",
                        "/CN=127.0.0.1", "-keyout", names["server.key"], "-out",
                        names["server.csr"]], **quiet)
        subprocess.run(["openssl", "x509", "-req", "-in", names["server.csr"], "-CA",
                        names["ca.pem"], "-CAkey", names["ca.key"], "-CAcreateserial", "-days",
                        "2", "-extfile", names["san.ext"], "-out", names["server.pem"]], **quiet)
        return {"ca": names["ca.pem"], "cert": names["server.pem"], "key": names["server.key"]}

    @unittest.skipUnless(shutil.which("openssl"), "needs the openssl tool")
    def test_tls_checks_the_broker_against_the_systems_certificates(self):
        tls = self.make_certificates()
        self.broker = Broker(self.directory, tls=tls)
        url = f"mqtts://127.0.0.1:{self.broker.port}"
        # The test's CA is not one of the system's: refused, and tried again.
        unknown = self.start(url=url)
        unknown.wait_for_log("mqtt: cannot connect to " + url + ": A TLS error occurred", times=2)
        self.assertNotIn("mqtt: connected", unknown.log_text())
        self.assertEqual(unknown.stop(), 0)
        # OpenSSL's SSL_CERT_FILE stands for the system's store: now the broker is trusted.
        trusted = self.start(url=url, environment=dict(os.environ, SSL_CERT_FILE=tls["ca"]))
        trusted.wait_for_log("mqtt: connected to " + url)
        self.assertEqual(self.broker.state("wavco/N0CALL/state"), "online")
        self.assertEqual(trusted.stop(), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
