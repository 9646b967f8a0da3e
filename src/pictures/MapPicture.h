#pragma once

#include <optional>
#include <string>

#include "model/SolarPosition.h"
#include "pictures/ColourScale.h"
#include "pictures/GeoPoint.h"
#include "pictures/MapGrid.h"
#include "pictures/MapProjection.h"
#include "pictures/Picture.h"
#include "pictures/Theme.h"

namespace wavco {

// The map's size unless another is asked for; its lines, type and margins are set for it.
inline constexpr PictureSize DefaultMapSize{1200, 720};

// The far end of a path drawn on the map.
struct MapFarEnd {
  std::string name;
  GeoPoint point;  // east positive
};

// Everything the world map shows besides its grid. Texts are UTF-8 (others are drawn as
// U+FFFD).
struct MapPicture {
  std::string homeName;
  GeoPoint home;         // east positive
  std::string dateText;  // "2026-12-22"
  std::string timeText;  // "14:30"
  float frequencyMhz = 14.1f;
  float sunspotNumber = 0;
  SolarPosition sun;                // the model's sun at the map's moment
  std::optional<MapFarEnd> farEnd;  // the great-circle path from home to it; none: no path
  PictureTheme theme = PictureTheme::Light;
  MapProjection projection = MapProjection::Equirectangular;
  PictureSize size = DefaultMapSize;
  int jobs = 1;  // threads colouring the cells, tracing the outline and encoding a PNG: any
                 // number gives the same bytes
};

// The colour of the home marker's centre, which no colour of the scale comes near.
inline constexpr Colour8 HomeMarkerColour{255, 0, 0};
// The colour of the path to the far end and of the far end's mark.
inline constexpr Colour8 PathColour{255, 96, 32};
// The sun's elevation (sine of -6 degrees) where the greyline, the twilight between the sun at
// the horizon and 6 degrees below it, gives way to the night.
inline constexpr double TwilightEndSine = -0.10452846326765347;
// How much the night and the greyline darken what lies under them (the share of black).
inline constexpr double NightShade = 0.5;
inline constexpr double TwilightShade = 0.25;

// Where the map lies in the picture and where a point of the world is drawn on it: the
// equirectangular world (180 W at the left edge, 90 N at the top, twice as wide as high), or
// the disc of the azimuthal map centred on home (north up at home), below the title and above
// the key, as large as the picture allows and centred in it.
struct MapView {
  MapProjection projection = MapProjection::Equirectangular;
  GeoPoint home;
  // The world's rectangle, or the square around the disc.
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  struct Pixel {
    double x = 0;
    double y = 0;
  };
  Pixel At(GeoPoint point) const;
  // The equirectangular map's x of a longitude and y of a latitude.
  double X(double longitudeDeg) const { return left + width * (longitudeDeg + 180) / 360; }
  double Y(double latitudeDeg) const { return top + height * (90 - latitudeDeg) / 180; }
  // The azimuthal map's disc.
  double CentreX() const { return left + width / 2; }
  double CentreY() const { return top + height / 2; }
  double Radius() const { return width / 2; }
};

MapView MapViewOf(const MapPicture& map);

// The map as a PNG or SVG file's bytes: every cell coloured by its MUF on the viridis scale
// (the key's range from RoundedColourRange of the grid's lowest and highest MUF), closed
// cells washed out (ClosedColour) and the region open at the frequency outlined smoothly
// (OpenRegionContour), the night and the greyline shaded from the model's sun, the coastlines,
// home (a house), the sun overhead (a disc with rays), the path to the far end with its mark
// (a ring), the graticule or, on the azimuthal map, bearing spokes and distance rings, a title
// with the place, date, time, frequency and sunspot number and a key, as far as the picture
// has room for them: a small picture leaves out the title and the marks' key before its text
// would go below MinimumTextPx. Throws std::runtime_error when Cairo cannot draw.
std::string DrawMap(const MapPicture& map, const MapGrid& grid, PictureFormat format);

}  // namespace wavco
