#pragma once

#include <string>

#include "model/SolarPosition.h"
#include "pictures/ColourScale.h"
#include "pictures/GeoPoint.h"
#include "pictures/MapGrid.h"
#include "pictures/Picture.h"

namespace wavco {

// The map's size unless another is asked for; its lines, type and margins are set for it.
inline constexpr PictureSize DefaultMapSize{1200, 720};

// Everything the world map shows besides its grid. Texts are UTF-8 (others are drawn as
// U+FFFD).
struct MapPicture {
  std::string homeName;
  GeoPoint home;         // east positive
  std::string dateText;  // "2026-12-22"
  std::string timeText;  // "14:30"
  float frequencyMhz = 14.1f;
  float sunspotNumber = 0;
  SolarPosition sun;  // the model's sun at the map's moment
  PictureSize size = DefaultMapSize;
  int jobs = 1;  // threads colouring the cells, tracing the outline and encoding a PNG: any
                 // number gives the same bytes
};

// The colour of the home marker's centre, which no colour of the scale comes near.
inline constexpr Colour8 HomeMarkerColour{255, 0, 0};

// Where the equirectangular world lies in the picture: 180 W at the left edge, 90 N at the top,
// twice as wide as high, below the title and above the legend, as large as the picture allows
// and centred in it.
struct MapFrame {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double X(double longitudeDeg) const { return left + width * (longitudeDeg + 180) / 360; }
  double Y(double latitudeDeg) const { return top + height * (90 - latitudeDeg) / 180; }
};

MapFrame MapFrameOf(PictureSize size);

// The map as a PNG or SVG file's bytes: every cell coloured by its MUF on the viridis scale
// (the legend's range from RoundedColourRange of the grid's lowest and highest MUF), closed
// cells washed out (ClosedColour) and the region open at the frequency outlined smoothly
// (OpenRegionContour), the night shaded up to the terminator of the model's sun with the
// subsolar point marked, the coastlines, the home marked
// and a title with the place, date, time, frequency and sunspot number. Throws
// std::runtime_error when Cairo cannot draw.
std::string DrawMap(const MapPicture& map, const MapGrid& grid, PictureFormat format);

}  // namespace wavco
