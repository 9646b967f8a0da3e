#pragma once

namespace wavco {

// A point of the world map in degrees, latitude north positive and longitude EAST positive (as
// the user writes coordinates; the model counts west positive).
struct GeoPoint {
  double latitudeDeg = 0;   // -90 to 90
  double longitudeDeg = 0;  // -180 to 180
};

}  // namespace wavco
