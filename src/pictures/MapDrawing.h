#pragma once

// The parts of the map's drawing, for MapPicture.cpp and its key: only the pictures' own
// sources include this header.

#include <cairo.h>

#include <string>
#include <vector>

#include "pictures/Canvas.h"
#include "pictures/MapPicture.h"
#include "pictures/Theme.h"

namespace wavco {

// The marks of the map and its key.
enum class MapMark { Open, Closed, Greyline, Night, Home, FarEnd, Sun };

// A mark of the key with its label, placed: the sample from x, the label after it, on the
// baseline.
struct PlacedKeyItem {
  MapMark mark;
  std::string label;
  double x = 0;
  double baseline = 0;
};

// The key: the colour scale's bar (its numbers below it, "MUF (MHz)" at its right) and the
// marks that fit, on the scale's line at its right and on the lines below.
struct MapKeyLayout {
  double left = 0;  // the bar's left
  double barTop = 0;
  double barWidth = 0;
  double barHeight = 0;
  std::vector<PlacedKeyItem> items;
};

// Where everything of the map goes, in pixels.
struct MapLayout {
  double scale = 1;      // of lines and marks
  double textScale = 1;  // of type (TextScaleOf)
  bool title = false;
  bool bearingLabels = false;  // the azimuthal map's bearings at its rim
  bool ringLabels = false;     // and its rings' distances
  MapView view;
  MapKeyLayout key;
};

MapLayout MapLayoutOf(cairo_t* cr, const MapPicture& map);

// The layers of the map (MapLayers.cpp), in the order drawn, clipped to its frame.
// The cells with the night and the greyline over them, as an image of the map's frame in
// pixels: each pixel the colour of the cell under its centre (washed out where the cell is
// closed), darkened by the sun's elevation there. Sampling here rather than letting the surface
// scale a small image keeps the cells' edges sharp in an SVG too, whose viewers smooth scaled
// images. Outside the azimuthal map's disc the image is transparent. The colours and the
// pixels are worked out in bands of rows on the map's jobs, each the same whichever thread
// works it out.
void DrawCells(cairo_t* cr, const MapPicture& map, const MapGrid& grid, const ColourRange& range,
               const MapView& view);
// The graticule every 30 degrees, or the azimuthal map's bearing spokes and distance rings.
void DrawGraticule(cairo_t* cr, const MapPicture& map, const MapLayout& layout);
// The terminator (the sun at the horizon) and the greyline's far edge (6 degrees below it).
void DrawDaylightLines(cairo_t* cr, const MapPicture& map, const MapView& view, double s);
void DrawCoastlines(cairo_t* cr, const MapPicture& map, const MapView& view, double s);
// The open region's boundary, smooth between the cells' centres (OpenRegionContour, traced on
// `jobs` threads).
void DrawOpenOutline(cairo_t* cr, const MapGrid& grid, double frequencyMhz, const MapView& view,
                     double s, int jobs);
// The short great-circle path from home to the far end.
void DrawPath(cairo_t* cr, const MapPicture& map, const MapView& view, double s);
// The azimuthal map's bearings round its rim, on the picture's ground, and its rings'
// distances on a ground of their own beside the spoke to the north-east; outside the clip.
void DrawAzimuthalLabels(cairo_t* cr, const MapPicture& map, const MapLayout& layout);

// The scale of the marks (home, sun, far end): that of the lines, but never so small that the
// shapes cannot be told apart.
double MarkScale(const MapLayout& layout);

// The marks, centred at x, y.
void DrawHomeMark(cairo_t* cr, double x, double y, double m);
void DrawSunMark(cairo_t* cr, double x, double y, double m);
void DrawFarEndMark(cairo_t* cr, double x, double y, double m);

// The open region's line: a white line on a dark halo, readable on every colour of the scale.
void StrokeOpenOutline(cairo_t* cr, double s);

// The colour of a cell of the middle of the scale as the key shows each shading.
Colour8 KeyShadeColour(MapMark mark, const Palette& palette);

// The key of the map as MapLayoutOf placed it; `range` the scale's.
void DrawMapKey(cairo_t* cr, const MapPicture& map, const MapLayout& layout,
                const ColourRange& range);

// The key's layout in its room, below the map or (column) beside it: its height and items.
// Below the map the marks follow the scale on its line and on at most extraLines more; beside
// it each stands on a line of its own under the scale, as many as extraLines.
struct MapKeyRoom {
  double height = 0;
  double barWidth = 0;
  std::vector<PlacedKeyItem> items;  // x from the key's left, baseline from the key's top
};
MapKeyRoom LayOutMapKey(cairo_t* cr, const MapPicture& map, double width, double u, int extraLines,
                        bool column);

}  // namespace wavco
