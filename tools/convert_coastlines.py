#!/usr/bin/env python3
"""Makes data/coastlines.txt, the coastlines of wavco's world map, from Natural Earth's land
outlines in tools/sources/world-atlas-2.0.2/land-110m.json (TopoJSON).

    python3 tools/convert_coastlines.py           write data/coastlines.txt
    python3 tools/convert_coastlines.py --check   exit 1 if data/coastlines.txt differs from a
                                                  fresh conversion

The land polygons are decoded (quantized, delta-encoded arcs joined into rings) and turned into
open lines for an equirectangular map from -180 to 180 degrees of longitude: a ring that crosses
the antimeridian is cut there, both pieces reaching the map's edge, and the pieces that run
along the antimeridian itself (where the source splits a landmass, as in Fiji and Chukotka) are
left out, since they are no coast. The output depends only on the source, so two runs give the
same bytes.

Standard library only.
"""

import argparse
import json
import sys
from pathlib import Path

TOOLS_DIR = Path(__file__).resolve().parent
SOURCE = TOOLS_DIR / "sources" / "world-atlas-2.0.2" / "land-110m.json"
OUTPUT = TOOLS_DIR.parent / "data" / "coastlines.txt"

HEADER = """\
# Coastlines for the world map of wavco: Natural Earth land outlines at 1:110 million (public
# domain), from the npm package world-atlas 2.0.2 (ISC licence, see data/README.md).
# Made by tools/convert_coastlines.py from tools/sources/world-atlas-2.0.2/land-110m.json;
# do not edit. One line per coastline: points LONGITUDE,LATITUDE in degrees (east and north
# positive, two decimals) separated by blanks; rings crossing the antimeridian are cut there.
"""


def DecodeArcs(topology):
    """The arcs of a quantized topology as lists of (longitude, latitude) in degrees."""
    (scaleX, scaleY), (translateX, translateY) = (topology["transform"]["scale"],
                                                  topology["transform"]["translate"])
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * scaleX + translateX, y * scaleY + translateY))
        arcs.append(points)
    return arcs


def Ring(arcs, indices):
    """A ring from its arc indices; ~i is arc i reversed. Each arc after the first starts where
    the one before ended, so that shared point is kept once."""
    points = []
    for index in indices:
        arc = arcs[index] if index >= 0 else arcs[~index][::-1]
        points.extend(arc if not points else arc[1:])
    return points


def Rings(topology):
    arcs = DecodeArcs(topology)
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for polygon in polygons:
            for indices in polygon:
                yield Ring(arcs, indices)


def OnEdge(lon):
    return abs(abs(lon) - 180.0) < 1e-9


def CutAtAntimeridian(ring):
    """The ring as open lines within -180..180 degrees of longitude. Longitudes are first
    unwrapped (each step the short way round), then every step is cut where it passes an odd
    multiple of 180 and each piece shifted back by whole turns. A piece lying on the edge meridian
    ends the line it belongs to."""
    if len(ring) < 2:
        return []
    unwrapped = [ring[0]]
    for lon, lat in ring[1:]:
        previous = unwrapped[-1][0]
        unwrapped.append((lon + 360.0 * round((previous - lon) / 360.0), lat))

    lines, current = [], []

    def Finish():
        nonlocal current
        if len(current) >= 2:
            lines.append(current)
        current = []

    for (lon1, lat1), (lon2, lat2) in zip(unwrapped, unwrapped[1:]):
        if lon1 == lon2 and lat1 == lat2:
            continue
        low, high = sorted((lon1, lon2))
        edges = []
        edge = 180.0 + 360.0 * ((low - 180.0) // 360.0 + 1)
        while edge < high:
            if edge > low:
                edges.append(edge)
            edge += 360.0
        cuts = [lon1] + sorted(edges, reverse=lon2 < lon1) + [lon2]
        for a, b in zip(cuts, cuts[1:]):
            latA = lat1 if a == lon1 else lat1 + (lat2 - lat1) * (a - lon1) / (lon2 - lon1)
            latB = lat2 if b == lon2 else lat1 + (lat2 - lat1) * (b - lon1) / (lon2 - lon1)
            turns = ((a + b) / 2 + 180.0) // 360.0
            start, end = (a - 360.0 * turns, latA), (b - 360.0 * turns, latB)
            if OnEdge(start[0]) and OnEdge(end[0]):
                Finish()
                continue
            if current and current[-1] != start:
                Finish()
            if not current:
                current.append(start)
            current.append(end)
    Finish()
    # The ring's start lies inside a line that was cut: join its two ends again.
    if len(lines) >= 2 and lines[-1][-1] == lines[0][0]:
        lines[0] = lines.pop() + lines[0][1:]
    return lines


def Number(value):
    text = f"{value:.2f}"
    return "0.00" if text == "-0.00" else text


def Convert(topology):
    out = [HEADER]
    for ring in Rings(topology):
        for line in CutAtAntimeridian(ring):
            out.append(" ".join(f"{Number(lon)},{Number(lat)}" for lon, lat in line) + "\n")
    return "".join(out).encode("ascii")


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare a fresh conversion with data/coastlines.txt")
    args = parser.parse_args(argv)
    try:
        content = Convert(json.loads(SOURCE.read_text(encoding="utf-8")))
    except (OSError, ValueError, KeyError, TypeError) as error:
        print(f"convert_coastlines: {error}", file=sys.stderr)
        return 2
    if args.check:
        if not OUTPUT.is_file() or OUTPUT.read_bytes() != content:
            print("convert_coastlines: data/coastlines.txt is missing or differs from a fresh "
                  "conversion; run python3 tools/convert_coastlines.py", file=sys.stderr)
            return 1
        return 0
    OUTPUT.write_bytes(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
