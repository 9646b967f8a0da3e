#!/usr/bin/env python3
"""Tests of tools/convert_coastlines.py: decoding of quantized arcs and the cut of rings at the
antimeridian, on small topologies made here."""

import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import convert_coastlines as cc  # noqa: E402


def Topology(arcs, rings):
    """Arcs given in whole degrees, quantized with scale 1 and translate 0 as deltas."""
    encoded = []
    for arc in arcs:
        deltas, x, y = [], 0, 0
        for lon, lat in arc:
            deltas.append([lon - x, lat - y])
            x, y = lon, lat
        encoded.append(deltas)
    return {"transform": {"scale": [1, 1], "translate": [0, 0]}, "arcs": encoded,
            "objects": {"land": {"geometries": [{"type": "MultiPolygon",
                                                 "arcs": [[ring] for ring in rings]}]}}}


def Lines(topology):
    return [cc.CutAtAntimeridian(ring) for ring in cc.Rings(topology)]


class RingsTest(unittest.TestCase):
    def test_arcs_are_joined_and_reversed(self):
        # A square from two arcs, the second used backwards (~1): the shared corners once each.
        topology = Topology([[(0, 0), (10, 0), (10, 10)], [(0, 0), (0, 10), (10, 10)]],
                            [[0, ~1]])
        self.assertEqual([[[(0, 0), (10, 0), (10, 10), (0, 10), (0, 0)]]], Lines(topology))

    def test_ring_across_the_antimeridian_is_cut_at_both_edges(self):
        # An island from 170 E to 170 W starting in the east: one piece ends at +180 and the
        # other starts at -180, at the latitudes of the crossing; the two pieces of the eastern
        # half are joined back where the ring started.
        ring = [(175, 0), (-170, 0), (-170, 10), (170, 10), (170, 0), (175, 0)]
        lines, = Lines(Topology([ring], [[0]]))
        self.assertEqual([[(-180.0, 0), (-170, 0), (-170, 10), (-180.0, 10)],
                          [(180.0, 10), (170, 10), (170, 0), (175, 0), (180.0, 0)]],
                         sorted(lines))

    def test_pieces_along_the_edge_meridian_are_left_out(self):
        # The source splits a landmass at -180 and closes each half along the meridian; that
        # side is no coast. The -180 of the western half's closing point is the same meridian
        # as 180 and is drawn at the side the line comes from.
        east = [(-180, 0), (170, 0), (170, 10), (-180, 10), (-180, 0)]
        lines, = Lines(Topology([east], [[0]]))
        self.assertEqual([[(180.0, 0), (170, 0), (170, 10), (180.0, 10)]], lines)

    def test_ring_round_the_pole_is_one_line_from_edge_to_edge(self):
        ring = [(-180, -80), (-60, -70), (60, -75), (179, -80), (-180, -80)]
        lines, = Lines(Topology([ring], [[0]]))
        self.assertEqual(1, len(lines))
        self.assertEqual((-180, -80), lines[0][0])
        self.assertEqual((180, -80), lines[0][-1])


class OutputTest(unittest.TestCase):
    def test_numbers_have_two_decimals_and_no_negative_zero(self):
        self.assertEqual(["12.35", "0.00", "-0.01", "180.00"],
                         [cc.Number(v) for v in (12.345001, -0.001, -0.005001, 180)])


if __name__ == "__main__":
    unittest.main()
