#!/usr/bin/env python3
"""A printed sheet checked against the page it was made from.

Usage: sheet_check.py PDF PAGE OPTIONS WIDTH LENGTH [PNG]

PDF is a job as a PDF printer received it, PAGE the plain text the job was made from (CR LF
lines), OPTIONS a file holding the job's options as the backend was given them, WIDTH and LENGTH
the sheet in points. Checks:
  - the job is one page of that size (pdfinfo);
  - every character of the page stands on its line and in its column: the glyphs the text
    filter placed, read from the page's content, at the line and character pitch the options
    name (lpi, cpi) from the first line and the left margin;
  - the ink (pdftoppm at 72 pixels an inch, so a pixel is a point) lies inside the margins the
    options name (page-left, page-right, page-top, page-bottom), and these keep at least a
    quarter of an inch from each edge.
The filter embeds its font without a table back to the characters, so text extraction (such as
pdftotext) gives glyph numbers, some of which it takes for blanks; the glyphs are compared
instead: a character of the page must be one glyph everywhere, and two characters never the same
glyph.
With PNG, the page is also rendered there at 100 pixels an inch, to look at.
Prints each fault found and exits 1 if there is any.
"""

import re
import subprocess
import sys
import tempfile
import zlib

QUARTER_INCH = 18


def run(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout


def content_streams(pdf):
    for match in re.finditer(rb"<<(.*?)>>\s*stream\r?\n", pdf, re.S):
        end = pdf.find(b"endstream", match.end())
        data = pdf[match.end():end]
        if b"/FlateDecode" in match.group(1):
            try:
                data = zlib.decompressobj().decompress(data)
            except zlib.error:
                continue
        yield data


def glyph_runs(pdf):
    """Each run of glyphs the filter placed: its start (x, y) in points and its glyph numbers."""
    runs = []
    for data in content_streams(pdf):
        for block in re.findall(rb"BT(.*?)ET", data, re.S):
            start = re.search(rb"(-?[\d.]+)\s+(-?[\d.]+)\s+Td", block)
            text = re.search(rb"<([0-9A-Fa-f]*)>\s*Tj", block)
            if start and text:
                hexes = text.group(1).decode()
                glyphs = [int(hexes[i:i + 4], 16) for i in range(0, len(hexes), 4)]
                runs.append((float(start.group(1)), float(start.group(2)), glyphs))
    return runs


def text_faults(pdf, expected, options):
    faults = []
    runs = glyph_runs(pdf)
    if not runs:
        return ["no text found on the page"]
    line_pt = 72 / float(options.get("lpi", 6))
    column_pt = 72 / float(options.get("cpi", 10))
    left = float(options.get("page-left", min(x for x, _, _ in runs)))
    first_y = max(y for _, y, _ in runs)  # the page's first line has ink
    placed = {}  # (line, column) from 0: glyph
    for x, y, glyphs in runs:
        line = round((first_y - y) / line_pt)
        column = round((x - left) / column_pt)
        if abs(first_y - y - line * line_pt) > 0.5 or abs(x - left - column * column_pt) > 0.5:
            faults.append("glyphs at %.2f, %.2f, off the grid of lines and columns" % (x, y))
            break
        for offset, glyph in enumerate(glyphs):
            placed[(line, column + offset)] = glyph
    glyph_of, char_of = {}, {}
    for line, text in enumerate(expected):
        for column, char in enumerate(text):
            glyph = placed.pop((line, column), None)
            if glyph is None:
                if char != " ":
                    faults.append("line %d column %d: %r is missing" % (line + 1, column + 1, char))
                    break
            elif (glyph_of.setdefault(char, glyph) != glyph
                  or char_of.setdefault(glyph, char) != char):
                faults.append("line %d column %d: not the page's %r" % (line + 1, column + 1, char))
                break
    # What is left lies beyond the page's characters: only blanks may stand there.
    for (line, column), glyph in sorted(placed.items()):
        if glyph != glyph_of.get(" "):
            faults.append("line %d column %d: a glyph beyond the page's text"
                          % (line + 1, column + 1))
            break
    return faults


def ink_faults(pdf, margins):
    with tempfile.TemporaryDirectory() as scratch:
        run("pdftoppm", "-r", "72", "-gray", "-singlefile", pdf, scratch + "/page")
        with open(scratch + "/page.pgm", "rb") as f:
            data = f.read()
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    columns, rows = int(header.group(1)), int(header.group(2))
    pixels = data[header.end():]
    inked_rows = [y for y in range(rows) if min(pixels[y * columns:(y + 1) * columns]) < 128]
    inked_columns = [x for x in range(columns) if min(pixels[x::columns]) < 128]
    if not inked_rows:
        return ["no ink on the page"]
    space = {"left": inked_columns[0], "right": columns - 1 - inked_columns[-1],
             "top": inked_rows[0], "bottom": rows - 1 - inked_rows[-1]}
    # The pixel a glyph's edge falls in is counted whole: a point of grace.
    return ["ink %d points from the %s edge, inside the %g-point margin" % (space[e], e, margins[e])
            for e in space if space[e] + 1 < margins[e]]


def main(pdf, page_path, options_path, width, length, png=None):
    width, length = float(width), float(length)
    faults = []

    info = run("pdfinfo", pdf).decode()
    pages = re.search(r"^Pages:\s+(\d+)", info, re.M)
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    if not pages or pages.group(1) != "1":
        faults.append("pages: %s, not 1" % (pages.group(1) if pages else "?"))
    if not size or abs(float(size.group(1)) - width) > 1 or abs(float(size.group(2)) - length) > 1:
        faults.append("page size: %s, not %g x %g"
                      % (size.group(0) if size else "?", width, length))

    options = dict(re.findall(r"(?:^|\s)(lpi|cpi|page-(?:left|right|top|bottom))=([\d.]+)",
                              open(options_path).read()))
    margins = {edge: float(options.get("page-" + edge, 0))
               for edge in ("left", "right", "top", "bottom")}
    faults += ["%s margin of %g points" % (edge, margin)
               for edge, margin in margins.items() if margin < QUARTER_INCH]

    with open(page_path, "rb") as f:
        expected = f.read().decode("ascii").split("\r\n")
    if expected and expected[-1] == "":
        expected.pop()
    with open(pdf, "rb") as f:
        faults += text_faults(f.read(), expected, options)
    faults += ink_faults(pdf, margins)
    if png:
        run("pdftoppm", "-r", "100", "-png", "-singlefile", pdf, re.sub(r"\.png$", "", png))

    for fault in faults[:10]:
        print("%s: %s" % (pdf, fault))
    if len(faults) > 10:
        print("%s: and %d faults more" % (pdf, len(faults) - 10))
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) not in (6, 7):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
