#!/usr/bin/env python3
"""The picture files of the built wavco, read by parsers of their own: every SVG through
Python's XML parser, every PNG through its chunks (signature, CRCs, size, the image data
inflated to the size the header gives); the same bytes from separate runs with 1 and 8 jobs;
and the map's progress line on a terminal only.

    test_picture_files.py WAVCO DATA_DIR SCHEMA
"""

import csv
import io
import json
import os
import pty
import select
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

import jsonschema

sys.dont_write_bytecode = True
WAVCO, DATA, SCHEMA = sys.argv[1], sys.argv[2], sys.argv[3]
MOMENT = ["--date", "2026-12-22", "--time", "12:00"]


def Wavco(*arguments, check=True):
    run = subprocess.run([WAVCO, *arguments, "--data", DATA, *MOMENT], capture_output=True,
                         timeout=120)
    if check and run.returncode != 0:
        raise AssertionError(f"wavco {' '.join(arguments)}: {run.returncode} {run.stderr!r}")
    return run


def PngSize(data):
    """The width and height of a PNG after checking its whole structure; AssertionError if it
    is not a complete 8-bit RGB PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    at, chunks, idat = 8, [], b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert zlib.crc32(kind + body) == crc, f"bad CRC in {kind}"
        chunks.append(kind)
        if kind == b"IDAT":
            idat += body
        at += 12 + length
    assert chunks[0] == b"IHDR" and chunks[-1] == b"IEND", chunks
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    assert (depth, colour) == (8, 2), f"not 8-bit RGB: {depth} {colour}"
    pixels = zlib.decompress(idat)
    assert len(pixels) == height * (1 + 3 * width), "image data of the wrong size"
    assert all(pixels[row * (1 + 3 * width)] <= 4 for row in range(height)), "bad filter"
    return width, height


def SvgSize(data):
    root = ElementTree.fromstring(data)
    assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag
    return root.get("width"), root.get("height")


class PictureFiles(unittest.TestCase):
    def test_every_picture_parses_with_its_size(self):
        cases = [
            (["plot", "LONDON"], (1000, 600)),
            (["plot", "JN58", "QF56", "--size", "700x900", "--freq", "7.1"], (700, 900)),
            (["map", "--grid", "2"], (1200, 720)),
            (["map", "--from", "TOKYO", "--grid", "5", "--size", "800x500"], (800, 500)),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for arguments, (width, height) in cases:
                for extension in ("png", "svg"):
                    path = os.path.join(folder, "picture." + extension)
                    Wavco(*arguments, "-o", path)
                    with open(path, "rb") as file:
                        data = file.read()
                    if extension == "png":
                        self.assertEqual((width, height), PngSize(data), arguments)
                    else:
                        self.assertEqual((f"{width}px", f"{height}px"), SvgSize(data), arguments)

    def test_same_bytes_with_one_job_and_eight(self):
        for extension in ("svg", "png"):
            one = Wavco("map", "--grid", "3", "--jobs", "1", "-o", "-", "--format", extension)
            eight = Wavco("map", "--grid", "3", "--jobs", "8", "-o", "-", "--format", extension)
            self.assertGreater(len(one.stdout), 10000)
            self.assertTrue(one.stdout == eight.stdout, extension)

    def test_grid_numbers_in_json_and_csv(self):
        with open(SCHEMA) as schema:
            validator = jsonschema.Draft202012Validator(json.load(schema))
        document = json.loads(Wavco("map", "--grid", "10", "--format", "json").stdout)
        validator.validate(document)
        self.assertEqual((18, 36, 648), (document["rows"], document["columns"],
                                         len(document["cells"])))
        rows = list(csv.DictReader(io.StringIO(
            Wavco("map", "--grid", "10", "--format", "csv").stdout.decode("ascii"),
            newline="")))
        self.assertEqual(648, len(rows))
        for row, cell in zip(rows, document["cells"]):
            self.assertEqual(float(row["latitude_deg"]), cell["latitude_deg"])
            self.assertEqual(float(row["longitude_deg"]), cell["longitude_deg"])
            self.assertEqual(float(row["muf_mhz"]), cell["muf_mhz"])
            self.assertEqual(float(row["luf_mhz"]), cell["luf_mhz"])
            self.assertEqual(row["open"] == "true", cell["open"])

    def test_progress_on_a_terminal_only(self):
        # A 0.5-degree grid on two jobs takes some seconds: long enough to report.
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        arguments = [WAVCO, "map", "--grid", "0.5", "--jobs", "2", "--format", "csv", "-o",
                     os.path.join(scratch.name, "grid.csv"), "--data", DATA, *MOMENT]
        quiet = subprocess.run(arguments, capture_output=True, timeout=300)
        self.assertEqual(0, quiet.returncode)
        self.assertEqual(b"", quiet.stderr)

        terminal, side = pty.openpty()
        process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=side)
        os.close(side)
        shown = b""
        while True:
            ready, _, _ = select.select([terminal], [], [], 300)
            if not ready:
                break
            try:
                chunk = os.read(terminal, 4096)
            except OSError:  # the other side closed
                break
            if not chunk:
                break
            shown += chunk
        os.close(terminal)
        self.assertEqual(0, process.wait(timeout=300))
        self.assertIn(b"wavco map: ", shown)
        self.assertIn(b"% of 360 rows", shown)
        # The line is cleared at the end: blanks over it and the cursor back at its start.
        self.assertTrue(shown.endswith(b"\r"), shown[-40:])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
