#!/usr/bin/env python3
"""Tests of tools/convert_data.py: its number and record helpers, and the files in data/ read
back with a small reader of our own that follows the program's reading rules."""

import csv
import shutil
import sys
import tempfile
import unittest
from decimal import Decimal
from pathlib import Path

sys.dont_write_bytecode = True
ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import convert_data as cd  # noqa: E402

DATA = ROOT / "data"
SOURCES = ROOT / "tools" / "sources"


# ---------------------------------------------------------------------------------------------
# An independent reader: records as the program's text-file reader splits them, location
# fields by character position, numbers by the leading-number rule.

def ReadRecords(content: bytes, capacity: int):
    """Records 1 to capacity: leading blanks skipped, a quoted record up to its closing quote,
    otherwise up to a comma or line end; the file ends at code 26."""
    text = content.split(b"\x1a", 1)[0].decode("ascii")
    records, i = [], 0
    while i < len(text) and len(records) < capacity:
        while i < len(text) and text[i] == " ":
            i += 1
        if i < len(text) and text[i] == '"':
            end = text.index('"', i + 1)
            records.append(text[i + 1:end])
            i = end + 1
            while i < len(text) and text[i] in " \t":
                i += 1
        else:
            end = i
            while end < len(text) and text[end] not in ",\r\n":
                end += 1
            records.append(text[i:end])
            i = end
        if text.startswith("\r\n", i):
            i += 2
        elif i < len(text) and text[i] in ",\r\n":
            i += 1
    return records


def LeadingNumber(text: str) -> float:
    """Blanks skipped, then sign, digits, point and fraction; 0 without a digit."""
    text = text.lstrip(" ")
    end = 1 if text[:1] in ("+", "-") else 0
    while end < len(text) and (text[end].isdigit() or (text[end] == "." and "." not in text[:end])):
        end += 1
    number = text[:end]
    return float(number) if any(c.isdigit() for c in number) else 0.0


def Place(record: str):
    return record[:30], LeadingNumber(record[30:34]), LeadingNumber(record[34:38])


def SourceRows(name: str):
    with open(SOURCES / name, newline="") as f:
        return list(csv.DictReader(f))


def Rounded(value: Decimal, places: int) -> float:
    """Half away from zero, computed from the magnitude."""
    step = Decimal(1).scaleb(-places)
    magnitude = (abs(value) / step + Decimal("0.5")).to_integral_value(rounding="ROUND_FLOOR") * step
    return float(magnitude if value >= 0 else -magnitude)


# ---------------------------------------------------------------------------------------------

class NumberAndRecordForms(unittest.TestCase):

    def test_coordinate_fields(self):
        # (value in the program's sign convention, 4-character field)
        cases = [
            ("29.4241", "29.4"), ("-33.8688", " -34"), ("-151.2073", "-151"),
            ("0.1257", " 0.1"), ("-0.1257", "-0.1"),
            ("0.04", "   0"), ("-0.04", "   0"),            # never "-0", never below 0.1
            ("0.05", " 0.1"), ("-0.05", "-0.1"),            # halves away from zero
            ("29.45", "29.5"), ("-9.95", " -10"),
            ("9.96", "10.0"), ("99.96", " 100"), ("-9.96", " -10"), ("179.96", " 180"),
            ("-180", "-180"), ("0", "   0"), ("5.25", " 5.3"), ("-5.25", "-5.3"),
        ]
        for value, field in cases:
            with self.subTest(value=value):
                self.assertEqual(cd.CoordinateField(Decimal(value)), field)

    def test_plain_number_text(self):
        cases = [
            (27, " 27"), (1988, " 1988"), (-3.5, "-3.5"), (0, " 0"), (150.5, " 150.5"),
            (0.5, " .5"), (0.0625, " .0625"), (cd.Float32(70.3), " 70.30000305175781"),
            (cd.Float32(29.53), " 29.53000068664551"), (cd.Float32(33.87), " 33.86999893188477"),
            (cd.Float32(151.21), " 151.2100067138672"),
            (cd.Float32(0.05), " 5.000000074505806E-002"), (1e20, " 1E+020"),
        ]
        for value, text in cases:
            with self.subTest(value=value):
                self.assertEqual(cd.PlainNumberText(value), text)

    def test_retain_fields_cut_the_plain_form(self):
        cases = [(29, "  29"), (9.5, " 9.5"), (29.5, " 29."), (-33.87, "-33."),
                 (151.2, " 151"), (-151.2, "-151"), (0, "   0"), (0.1, " .10")]
        for value, field in cases:
            with self.subTest(value=value):
                self.assertEqual(cd.RetainField(cd.Float32(value)), field)

    def test_sunspot_records(self):
        self.assertEqual([cd.SunspotKey(2026, 12), cd.SunspotKey(2005, 3), cd.SunspotKey(1988, 8)],
                         ["2612", "0503", "8808"])
        self.assertEqual(cd.SunspotRecord("2612", 95), b"2612  95\r\n")
        self.assertEqual(cd.SunspotRecord("8808", 123), b"8808 123\r\n")
        self.assertEqual(cd.SunspotRecord("2001", 2), b"2001   2\r\n")
        with self.assertRaises(cd.SourceError):
            cd.SunspotRecord("2612", 1000)

    def test_sources_are_negated_and_checked(self):
        with tempfile.TemporaryDirectory() as scratch:
            path = Path(scratch) / "places.csv"
            path.write_text("name,latitude,longitude\nLONDON,51.5085,-0.1257\nSYDNEY,-33.8678,151.2073\n")
            london, sydney = cd.ReadPlaces(path)
            self.assertEqual(cd.LocationFile([london, sydney], 3, "test"),
                             b"LONDON                        51.5 0.1\r\n"
                             b"SYDNEY                         -34-151\r\n"
                             b"ZZZZ                             0   0\r\n")
            with self.assertRaises(cd.SourceError):
                cd.LocationFile([london, sydney], 2, "test")     # no room for the end record
            badRows = [[["ST JOHN'S, NL", "47.6", "52.7"]], [['THE "CITY"', "1", "1"]],
                       [["Lima", "1", "1"]], [[" LIMA", "1", "1"]], [["ZZZZTOWN", "1", "1"]],
                       [["X" * 31, "1", "1"]], [["LIMA", "1", "1"], ["LIMA", "2", "2"]],
                       [["LIMA", "91", "1"]], [["LIMA", "1", "E"]], [["LIMA", "1"]]]
            for rows in badRows:
                with self.subTest(rows=rows):
                    with open(path, "w", newline="") as f:
                        csv.writer(f).writerows([["name", "latitude", "longitude"]] + rows)
                    with self.assertRaises(cd.SourceError):
                        cd.ReadPlaces(path)


class GeneratedFiles(unittest.TestCase):

    def Read(self, name):
        return (DATA / name).read_bytes()

    def test_location_tables(self):
        for fileName, source, capacity in [("NATFL200.DAT", "nations.csv", 500),
                                           ("STSFL200.DAT", "states.csv", 100),
                                           ("CTYFL200.DAT", "cities.csv", 250)]:
            with self.subTest(file=fileName):
                content = self.Read(fileName)
                lines = content.split(b"\r\n")
                self.assertEqual(lines[-1], b"")
                self.assertTrue(all(len(line) == 38 for line in lines[:-1]))
                records = ReadRecords(content, capacity)
                names = [r[:30].rstrip() for r in records]
                self.assertIn("ZZZZ", names, "end record within capacity")
                end = names.index("ZZZZ")
                rows = SourceRows(source)
                self.assertEqual(names[:end], [row["name"] for row in rows])
                for record, row in zip(records, rows):
                    name, latitude, longitude = Place(record)
                    for field, read, exact in [(record[30:34], latitude, Decimal(row["latitude"])),
                                               (record[34:38], longitude, -Decimal(row["longitude"]))]:
                        self.assertNotIn(field.strip(), ("-0", "-0.0"))
                        places = 1 if "." in field else 0
                        self.assertEqual(read, Rounded(exact, places), f"{name} {field!r}")
                        tenth = Rounded(exact, 1)
                        if places == 0 and tenth != 0:
                            self.assertGreater(len(f"{tenth:.1f}"), 4, f"{name}: a decimal would have fitted")

    def test_well_known_places(self):
        # Positions from an atlas, west longitude positive; fields as the table must hold them.
        cases = [("CTYFL200.DAT", "LONDON", 51.51, 0.13, "51.5 0.1"),
                 ("CTYFL200.DAT", "SYDNEY", -33.87, -151.21, " -34-151"),
                 ("CTYFL200.DAT", "BUENOS AIRES", -34.61, 58.38, " -3558.4"),
                 ("CTYFL200.DAT", "HONOLULU HI", 21.31, 157.86, "21.3 158"),
                 ("NATFL200.DAT", "UNITED KINGDOM", 51.51, 0.13, "51.5 0.1"),
                 ("STSFL200.DAT", "TEXAS", 30.27, 97.74, "30.397.7")]
        for fileName, name, latitude, longitude, fields in cases:
            with self.subTest(name=name):
                record = next(r for r in ReadRecords(self.Read(fileName), 500) if r[:30].rstrip() == name)
                self.assertEqual(record[30:38], fields)
                _, readLatitude, readLongitude = Place(record)
                self.assertAlmostEqual(readLatitude, latitude, delta=0.5)
                self.assertAlmostEqual(readLongitude, longitude, delta=0.5)

    def test_sunspot_table(self):
        records = ReadRecords(self.Read("SUNSPOT.DAT"), 100)
        keys = [r[:4] for r in records]
        self.assertIn("ZZZZ", keys)
        months = keys[:keys.index("ZZZZ")]
        self.assertEqual(len(months), 99)
        self.assertEqual(len(set(months)), 99)
        self.assertEqual((months[0], months[-1]), ("1907", "2709"))
        self.assertTrue(all(len(r) == 8 for r in records))
        source = {f"{int(r['year']) % 100:02d}{int(r['month']):02d}": Decimal(r["ssn"])
                  for r in SourceRows("sunspots.csv")}
        for record in records[:99]:
            self.assertEqual(LeadingNumber(record[-3:]), Rounded(source[record[:4]], 0), record)

        def Lookup(key):   # the program's search: key first, then the end mark, record by record
            for record in records[:100]:
                if record[:4] == key:
                    return LeadingNumber(record[-3:])
                if record[:4] == "ZZZZ":
                    return 100
        self.assertEqual(Lookup("2612"), 82)            # 2026-12, predicted 82.0
        self.assertEqual(Lookup("2009"), 11)            # 2020-09, 10.5: halves away from zero
        self.assertEqual([Lookup(f"27{m:02d}") for m in (1, 9, 10)], [81, 67, 100])

    def test_programmed_path_files(self):
        cities = {Place(r)[0].rstrip(): r for r in ReadRecords(self.Read("CTYFL200.DAT"), 250)}
        source = {row["name"]: row for row in SourceRows("cities.csv")}
        for number in range(1, 6):
            with self.subTest(file=number):
                content = self.Read(f"PGMFL{number}.DAT")
                self.assertEqual(len(content), 640)
                raw = [content[i:i + 40] for i in range(0, 640, 40)]
                self.assertTrue(all(r.endswith(b"\r\n") for r in raw))
                self.assertEqual(raw[15], b"\x1a\x1a" + b" " * 28 + b"   0   0\r\n")
                records = ReadRecords(content, 20)
                self.assertEqual(len(records), 15)       # the reader stops at record 16
                names = [r[:30].rstrip() for r in records]
                end = names.index("ZZZZ")
                self.assertEqual(names[end + 1:], ["ZZZZZ"] * (14 - end))
                self.assertTrue(all(r[30:38] == "   0   0" for r in records[end:]))
                if number > 1:
                    self.assertEqual(end, 0)
                    continue
                self.assertTrue(1 <= end <= 12)
                for record in records[:end]:
                    name, latitude, longitude = Place(record)
                    name = name.rstrip()
                    self.assertIn(name, cities)
                    for read, exact in [(latitude, Decimal(source[name]["latitude"])),
                                        (longitude, -Decimal(source[name]["longitude"]))]:
                        # rounded, not cut by the retain field: a tenth or a whole degree of the source
                        self.assertIn(read, (Rounded(exact, 1), Rounded(exact, 0)), name)
                    _, tableLatitude, tableLongitude = Place(cities[name])
                    self.assertAlmostEqual(latitude, tableLatitude, delta=0.5)
                    self.assertAlmostEqual(longitude, tableLongitude, delta=0.5)
                    # the same bytes as the retain command writes for the stored values
                    self.assertEqual(record[30:38], cd.RetainField(cd.Float32(latitude))
                                     + cd.RetainField(cd.Float32(longitude)))

    def test_configuration(self):
        content = self.Read("WAVCOPRE.CFG")
        lines = content.split(b"\r\n")
        self.assertEqual(lines[-1], b"")
        lines = [line.decode("ascii") for line in lines[:-1]]
        self.assertEqual(lines[0], "1,14,1")
        self.assertEqual(lines[1], '"N0CALL"')
        self.assertEqual(lines[4], "0,0,0,0,0,0")
        source = {row["name"]: row for row in SourceRows("cities.csv")}
        for line, name, city in [(lines[2], "SAN ANTONIO, TX", "SAN ANTONIO TX"),
                                 (lines[3], "LONDON, ENGLAND", "LONDON")]:
            with self.subTest(line=line):
                self.assertTrue(line.startswith(f'"{name}",'))
                numbers = line[len(name) + 3:].split(",")
                self.assertEqual(len(numbers), 2)
                for text, exact in zip(numbers, (source[city]["latitude"], -Decimal(source[city]["longitude"]))):
                    self.assertAlmostEqual(float(text), float(exact), delta=0.0625)
                    # what the installer writes for the stored 32-bit value
                    self.assertEqual(text, cd.PlainNumberText(cd.Float32(float(text))).lstrip())
        self.assertEqual(ReadRecords(content, 20)[:5], ["1", "14", "1", "N0CALL", "SAN ANTONIO, TX"])


class Regeneration(unittest.TestCase):

    def test_deterministic_and_check_finds_a_changed_byte(self):
        files = cd.BuildAll()
        self.assertEqual(files, cd.BuildAll())
        self.assertEqual(cd.Check(files, DATA), [])
        with tempfile.TemporaryDirectory() as scratch:
            copy = Path(scratch)
            for name in files:
                shutil.copy(DATA / name, copy / name)
            changed = bytearray((copy / "SUNSPOT.DAT").read_bytes())
            changed[6] ^= 1
            (copy / "SUNSPOT.DAT").write_bytes(bytes(changed))
            (copy / "PGMFL3.DAT").unlink()
            self.assertEqual(cd.Check(files, copy), ["PGMFL3.DAT", "SUNSPOT.DAT"])


if __name__ == "__main__":
    unittest.main()
