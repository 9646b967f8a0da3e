#include "questions/PathHeader.h"

#include <cmath>

#include "locations/PathPrediction.h"
#include "model/Numbers.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"

namespace wavco {

float KilometresOf(float nauticalMiles) {
  return Store(std::nearbyint(Ext(nauticalMiles) * 1.852L));
}

std::string PlaceLine(std::string_view label, const Place& place) {
  return std::string(label) + PadText(DisplayName(place.name), 31) + ' ' +
         PadText(
             CoordinateText(place.location.latitude) + "," + CoordinateText(EastLongitude(place)),
             22) +
         ' ' + LocatorOf(place.location.latitude, EastLongitude(place));
}

void WritePathHeaderText(std::ostream& out, const PathEnds& ends, const PathDay& day,
                         const Prediction& prediction) {
  out << PlaceLine("From ", ends.from) << '\n' << PlaceLine("To   ", ends.to) << '\n';
  out << "Azimuth " << ShortestText(day.azimuthDeg) << " degrees, distance "
      << ShortestText(day.distanceNm) << " nautical miles ("
      << ShortestText(KilometresOf(day.distanceNm)) << " km)\n";
  out << SettingsLine(prediction) << '\n';
}

void AddPathHeaderJson(Json& document, const PathEnds& ends, const PathDay& day,
                       const Prediction& prediction) {
  document["from"] = PlaceJson(ends.from);
  document["to"] = PlaceJson(ends.to);
  document["azimuth_deg"] = JsonNumber(day.azimuthDeg);
  document["distance_nm"] = JsonNumber(day.distanceNm);
  document["distance_km"] = JsonNumber(KilometresOf(day.distanceNm));
  document["settings"] = SettingsJson(prediction);
}

}  // namespace wavco
