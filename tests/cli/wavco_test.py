#!/usr/bin/env python3
"""The built wavco as a user runs it: every command in every output form on the shipped data,
the JSON checked against the documented schema, the CSV read back by Python's csv module, the
text within 80 columns; usage errors, file errors and the sunspot warning on standard error.

usage: wavco_test.py WAVCO DATA_DIR SCHEMA
"""

import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import jsonschema

WAVCO, DATA, SCHEMA = sys.argv[1:4]
MOMENT = ["--date", "2026-12-22", "--time", "06:05"]
# One place of every kind; TOKYO is both a city and an entry of programmed path file 1.
COMMANDS = [
    ["chart"],
    ["chart", "city:TOKYO"],
    ["chart", "DM79lr", "33.9S 151.2E", "--ssn", "150", "--freq", "21.2"],
    ["bands", "LONDON"],
    ["bands", "home", "-22.9,-43.2", "--band", "40,20m,10", "--flux", "200"],
    ["openings", "--list", "1"],
    ["openings", "--cities", "--open", "--sort", "muf"],
    ["openings", "--states", "--nations", "--sort", "distance", "--from", "JO22"],
    ["openings", "Tokyo", "city:SYDNEY", "Anchorage, AK", "--sort", "name"],
    ["places", "SAN"],
    ["places", "city:"],
]


def run(arguments, cwd):
    # Bytes decoded by hand, so that the CSV's CR LF reach the test as they were written.
    result = subprocess.run([WAVCO] + arguments, cwd=cwd, capture_output=True, timeout=30)
    result.stdout = result.stdout.decode()
    result.stderr = result.stderr.decode()
    return result


class WavcoTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.mkdtemp()
        for name in os.listdir(DATA):
            if name.endswith((".DAT", ".CFG")):
                shutil.copy(os.path.join(DATA, name), cls.directory)
        with open(SCHEMA) as schema:
            cls.validator = jsonschema.Draft202012Validator(json.load(schema))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.directory)

    def wavco(self, arguments, status=0):
        result = run(arguments, self.directory)
        self.assertEqual(result.returncode, status, (arguments, result.stderr))
        return result

    def with_moment(self, command):
        return command if command[0] == "places" else command + MOMENT

    def test_json_follows_the_schema(self):
        for command in COMMANDS:
            with self.subTest(command=command):
                result = self.wavco(self.with_moment(command) + ["--format", "json"])
                self.assertEqual(result.stderr, "")
                document = json.loads(result.stdout)
                self.validator.validate(document)
                self.assertEqual(document["command"], command[0])

    def test_csv_reads_back_with_a_header_row(self):
        for command in COMMANDS:
            with self.subTest(command=command):
                result = self.wavco(self.with_moment(command) + ["--format", "csv"])
                self.assertIn("\r\n", result.stdout)
                rows = list(csv.reader(io.StringIO(result.stdout, newline="")))
                header, records = rows[0], rows[1:]
                self.assertTrue(records)
                self.assertTrue(all(len(record) == len(header) for record in records))
                for name in header:
                    if name.endswith(("_mhz", "_deg", "_nm", "_km", "_utc", "_m")) and \
                            name != "time_utc":
                        column = header.index(name)
                        for record in records:
                            float(record[column])

    def test_csv_keeps_a_name_with_a_comma(self):
        result = self.wavco(["openings", "home", "--format", "csv"] + MOMENT)
        rows = list(csv.DictReader(io.StringIO(result.stdout, newline="")))
        self.assertEqual(rows[0]["from"], "SAN ANTONIO, TX")
        self.assertEqual(rows[0]["to"], "SAN ANTONIO, TX")

    def test_text_fits_80_columns(self):
        for command in COMMANDS:
            with self.subTest(command=command):
                result = self.wavco(self.with_moment(command))
                lines = result.stdout.splitlines()
                self.assertTrue(lines)
                self.assertLessEqual(max(len(line) for line in lines), 80)

    def test_text_marks_the_current_hour(self):
        chart = self.wavco(["chart", "LONDON", "--date", "2026-12-22", "--time", "1405"])
        marked = [line for line in chart.stdout.splitlines() if line.startswith(">")]
        self.assertEqual(len(marked), 1)
        self.assertTrue(marked[0].startswith(">14 "))
        self.assertIn("< now 14:05", marked[0])
        bands = self.wavco(["bands", "LONDON", "--date", "2026-12-22", "--time", "1405"])
        lines = bands.stdout.splitlines()
        hours = next(line for line in lines if line.lstrip().startswith("0123"))
        marker = next(line for line in lines if "^ now 14:05" in line)
        self.assertEqual(hours[marker.index("^")], "4")
        self.assertEqual(hours.index("0123") + 14, marker.index("^"))

    def test_openings_filter_and_order(self):
        def paths(*options):
            result = self.wavco(["openings", "--cities", "--format", "json"] + list(options) +
                                MOMENT)
            return json.loads(result.stdout)["paths"]
        every = paths()
        self.assertEqual(len(every), 249)
        opened = paths("--open")
        self.assertEqual(opened, [path for path in every if path["open"]])
        self.assertTrue(0 < len(opened) < len(every))
        by_distance = [path["distance_nm"] for path in paths("--sort", "distance")]
        self.assertEqual(by_distance, sorted(by_distance))
        # Farthest first, paths of one distance in the order given (Python's sort is stable).
        self.assertEqual(paths("--sort", "far"),
                         sorted(every, key=lambda path: -path["distance_nm"]))
        self.assertEqual(paths("--open", "--sort", "far"),
                         sorted(opened, key=lambda path: -path["distance_nm"]))
        by_muf = [path["muf_mhz"] for path in paths("--sort", "muf")]
        self.assertEqual(by_muf, sorted(by_muf, reverse=True))
        by_name = [path["to"]["name"] for path in paths("--sort", "name")]
        self.assertEqual(by_name, sorted(by_name))

    def test_a_path_without_to_goes_to_the_default_destination(self):
        # The sample configuration's default destination: LONDON, ENGLAND at 51.5N 0.125W.
        for command in (["chart"], ["bands"], ["chart", "--from", "JO22"]):
            with self.subTest(command=command):
                default = json.loads(self.wavco(command + ["--format", "json"] + MOMENT).stdout)
                typed = json.loads(self.wavco(command[:1] + ["51.5,-0.125"] + command[1:] +
                                              ["--format", "json"] + MOMENT).stdout)
                self.assertEqual(default["to"], dict(typed["to"], name="LONDON, ENGLAND",
                                                     table="default"))
                self.assertEqual(default["from"], typed["from"])
                self.assertEqual(default["hours"], typed["hours"])
        text = self.wavco(["bands"] + MOMENT).stdout
        self.assertIn("\nTo   LONDON, ENGLAND ", text)
        with tempfile.TemporaryDirectory() as folder:
            picture = os.path.join(folder, "default.svg")
            self.wavco(["plot", "-o", picture] + MOMENT)
            self.assertGreater(os.path.getsize(picture), 1000)
        for command in ("chart", "bands", "plot"):
            with self.subTest(help=command):
                help_text = self.wavco([command, "--help"]).stdout
                self.assertIn("default destination", help_text)

    def test_usage_errors_are_one_line_and_a_pointer_to_help(self):
        cases = [
            (["chart", "home", "LONDON", "TOKYO"],
             "wavco: too many places: give [[FROM] TO], not 3"),
            (["chart", "LONDON", "--bogus"],
             "wavco: unknown option --bogus"),
            (["frobnicate"], "wavco: unexpected argument frobnicate"),
            (["chart", "XYZZY"], 'wavco: no place in the tables matches "XYZZY"\n'
             "  to search the tables: wavco places PART-OF-THE-NAME"),
            (["chart", "95,0"],
             'wavco: bad place "95,0": the latitude 95 is outside -90 to 90'),
            (["chart", "LONDON", "--date", "2026-02-29"],
             'wavco: --date: "2026-02-29" has no day 29'),
            (["chart", "LONDON", "--ssn", "10", "--flux", "70"],
             "wavco: --ssn and --flux cannot both be given"),
            (["bands", "LONDON", "--band", "11"],
             'wavco: --band: "11" is not one of 160, 80, 60, 40, 30, 20, 17, 15, 12, 10'),
            (["openings", "--list", "6"], "wavco: --list: 6 is not a programmed path file 1 to 5"),
            (["places"], "wavco: query is required"),
            (["chart", "LONDON", "--format", "xml"],
             'wavco: --format: "xml" is not text, csv or json'),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = self.wavco(arguments, status=2)
                self.assertEqual(result.stdout, "")
                self.assertEqual(result.stderr, message + "\nsee 'wavco --help'\n")

    def test_an_ambiguous_name_lists_what_picks_each(self):
        result = self.wavco(["chart", "Tokyo", "SAN"] + MOMENT, status=2)
        lines = result.stderr.splitlines()
        self.assertEqual(lines[0],
                         'wavco: "SAN" matches 10 places; pick one by its table prefix or '
                         'coordinates:')
        self.assertEqual(lines[1], "  city:SAN ANTONIO TX                    29.4,-98.5")
        self.assertEqual(lines[-1], "see 'wavco --help'")
        self.assertEqual(len(lines), 12)

    def test_help_and_version(self):
        overview = self.wavco(["--help"]).stdout
        self.assertIn("chart", overview)
        self.assertRegex(self.wavco(["--version"]).stdout, r"^wavco [0-9]+\.[0-9]+\.[0-9]+\n$")
        for command in ("chart", "bands", "openings", "places"):
            with self.subTest(command=command):
                self.assertIn(command, overview)
                text = self.wavco([command, "--help"]).stdout
                self.assertIn("Usage: wavco " + command, text)
                self.assertLessEqual(max(len(line) for line in text.splitlines()), 80)
        self.assertIn("Usage: wavco", self.wavco([], status=2).stderr)

    def test_a_missing_or_damaged_file_is_named(self):
        broken = tempfile.mkdtemp()
        try:
            for name in os.listdir(self.directory):
                shutil.copy(os.path.join(self.directory, name), broken)
            os.remove(os.path.join(broken, "STSFL200.DAT"))
            result = run(["chart", "LONDON", "--data", broken] + MOMENT, self.directory)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stdout, "")
            self.assertEqual(result.stderr, "wavco: Cannot open file " + broken +
                             "/STSFL200.DAT: No such file or directory\n")
            os.rename(os.path.join(broken, "WAVCOPRE.CFG"), os.path.join(broken, "OLD.CFG"))
            result = run(["places", "TOKYO", "--data", broken], self.directory)
            self.assertEqual(result.returncode, 1)
            lines = result.stderr.splitlines()
            self.assertEqual(lines[0], "wavco: Cannot open file " + broken +
                             "/WAVCOPRE.CFG: No such file or directory")
            self.assertTrue(lines[1].startswith("wavco: give --data DIR, a folder set up for "
                                                "wavcopre; to set one up, run wavcoset there"))
            self.assertEqual(len(lines), 2)
            with open(os.path.join(broken, "WAVCOPRE.CFG"), "w") as configuration:
                configuration.write('1,14,1\r\n"N0CALL"\r\n')
            result = run(["places", "TOKYO", "--data", broken], self.directory)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stderr, "wavco: Input past end of file " + broken +
                             "/WAVCOPRE.CFG: it ends before all 16 configuration fields are "
                             "read\n")
        finally:
            shutil.rmtree(broken)

    def test_a_month_past_the_sunspot_table_warns_and_takes_100(self):
        result = self.wavco(["chart", "LONDON", "--date", "2028-01-15", "--time", "1200",
                             "--format", "json"])
        self.assertEqual(result.stderr,
                         "wavco: warning: the sunspot table has no number for 2028-01; using "
                         "100, as wavcopre does. Give --ssn N or --flux F, or refresh the table "
                         "with 'wavco sunspots import'\n")
        settings = json.loads(result.stdout)["settings"]
        self.assertEqual(settings["sunspot_number"], 100)
        self.assertEqual(settings["solar_flux"], 145)
        self.assertEqual(settings["sunspot_source"], "past-table")
        inside = self.wavco(["chart", "LONDON", "--date", "2027-09-15", "--format", "json"])
        self.assertEqual(inside.stderr, "")
        self.assertEqual(json.loads(inside.stdout)["settings"]["sunspot_number"], 67)

    def test_station_lists_in_every_output_form(self):
        lists = tempfile.mkdtemp()
        try:
            log = os.path.join(lists, "log.adi")
            with open(log, "w") as file:
                file.write("<CALL:5>W1ABC <GRIDSQUARE:6>FN42ab <EOR>\n"
                           "<CALL:4>K2XY <EOR>\n"
                           "<call:7>VK2\"Q\"Z <lat:11>S033 52.000 <lon:11>E151 12.000 <eor>\n")
            gateways = "name,locator\r\nGate A,JO22\r\nGate B,PM95\r\n"
            common = ["openings", "--file", log, "--file", "-", "LONDON"] + MOMENT
            paths = None
            for form in ("json", "jsonl", "csv", "text"):
                with self.subTest(form=form):
                    result = subprocess.run([WAVCO] + common + ["--format", form],
                                            cwd=self.directory, input=gateways.encode(),
                                            capture_output=True, timeout=30)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    out = result.stdout.decode()
                    self.assertEqual(result.stderr.decode(),
                                     "wavco: warning: " + log + " line 2: no GRIDSQUARE, nor LAT "
                                     "and LON (K2XY) - left out\n"
                                     "wavco: warning: 1 of 3 records of " + log + " (ADIF) have "
                                     "no usable place, left out\n")
                    if form == "json":
                        document = json.loads(out)
                        self.validator.validate(document)
                        paths = document["paths"]
                        self.assertEqual([path["label"] for path in paths],
                                         [None, "W1ABC", 'VK2"Q"Z', "Gate A", "Gate B"])
                    elif form == "jsonl":
                        lines = out.splitlines()
                        path_schema = {"$ref": "#/$defs/openings_path",
                                       "$defs": self.validator.schema["$defs"]}
                        for line in lines:
                            jsonschema.validate(json.loads(line), path_schema)
                        self.assertEqual([json.loads(line) for line in lines], paths)
                    elif form == "csv":
                        rows = list(csv.DictReader(io.StringIO(out, newline="")))
                        self.assertEqual([row["label"] for row in rows],
                                         ["", "W1ABC", 'VK2"Q"Z', "Gate A", "Gate B"])
                        self.assertEqual([row["to"] for row in rows],
                                         [path["to"]["name"] for path in paths])
                    else:
                        self.assertIn("\nLabel      Place ", out)
                        self.assertLessEqual(max(len(line) for line in out.splitlines()), 80)
        finally:
            shutil.rmtree(lists)

    def test_a_station_list_is_read_within_bounds(self):
        # A device and a FIFO without a writer are refused by name at once; standard input
        # that never ends is refused once it passes the largest list.
        lists = tempfile.mkdtemp()
        try:
            fifo = os.path.join(lists, "fifo")
            os.mkfifo(fifo)
            for path in ("/dev/zero", fifo):
                with self.subTest(path=path):
                    result = self.wavco(["openings", "--file", path] + MOMENT, status=1)
                    self.assertEqual(result.stderr,
                                     "wavco: Cannot read file " + path + ": not a regular file\n")
            for source in ("/dev/zero", "/dev/urandom"):
                with self.subTest(source=source), open(source, "rb") as endless:
                    result = subprocess.run([WAVCO, "openings", "--file", "-"] + MOMENT,
                                            cwd=self.directory, stdin=endless,
                                            capture_output=True, timeout=30)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stdout, b"")
                    # Random bytes make lines and records faster than zeros: either bound.
                    self.assertRegex(result.stderr.decode(errors="replace"),
                                     r"wavco: Cannot read file standard input: (larger than "
                                     r"67108864 bytes|more than 250000 records), too (large|many) "
                                     r"for a list of stations\n$")
            empty = subprocess.run([WAVCO, "openings", "--file", "-", "--format", "json"] +
                                   MOMENT, cwd=self.directory, stdin=subprocess.DEVNULL,
                                   capture_output=True, timeout=30)
            self.assertEqual(empty.returncode, 0, empty.stderr)
            self.assertEqual(json.loads(empty.stdout)["paths"], [])
        finally:
            shutil.rmtree(lists)

    def test_places_that_match_nothing_exit_1(self):
        result = self.wavco(["places", "XYZZY"], status=1)
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.stderr,
                         'wavco: no place in the tables matches "XYZZY"; try a part of the name\n')

    def test_a_name_taken_from_one_table_says_how_to_pick_the_other(self):
        cases = [
            (["chart", "WASHINGTON"], "WASHINGTON", "state", "city:WASHINGTON DC"),
            (["bands", "NEW YORK", "--from", "city:TOKYO"], "NEW YORK", "state",
             "city:NEW YORK NY"),
            (["openings", "MEXICO"], "MEXICO", "nation", "city:MEXICO CITY"),
        ]
        for command, name, table, other in cases:
            with self.subTest(command=command):
                result = self.wavco(command + MOMENT)
                self.assertRegex(result.stderr,
                                 f'^wavco: note: "{name}" is the {table} {name}; for the city '
                                 f".*, give '{other}'\n$")
                picked = self.wavco(command[:1] + [other] + command[2:] + MOMENT)
                self.assertEqual(picked.stderr, "")
        self.assertEqual(self.wavco(["chart", "state:WASHINGTON"] + MOMENT).stderr, "")

    def test_typed_coordinates_are_echoed_as_typed(self):
        text = self.wavco(["chart", "0.00001,-10"] + MOMENT).stdout
        self.assertIn("To   0.00001,-10 ", text)
        self.assertNotIn("e-05", text)
        places = self.wavco(["places", "0.00001,-10"]).stdout
        self.assertNotIn("e-05", places)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
