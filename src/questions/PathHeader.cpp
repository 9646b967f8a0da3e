/*
 * Writes the part that answers about one path have in common, once as text lines and once as JSON
 * fields. Both forms take the ends, the day's azimuth and distance, and the prediction's settings,
 * and both convert distance through KilometresOf. The JSON form also computes the sunrise and
 * sunset at each end.
 */
#include "questions/PathHeader.h"

#include <cmath>
#include <optional>
#include <vector>

#include "locations/PathPrediction.h"
#include "model/Numbers.h"
#include "model/SunTimes.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"

namespace wavco {

float KilometresOf(float nauticalMiles) {
  // The product is rounded before it is stored as a float: 100 nautical miles give 185.2, so 185.
  return Store(std::nearbyint(Ext(nauticalMiles) * 1.852L));
}

std::string PlaceLine(std::string_view label, const Place& place) {
  // The name fills 31 columns and the coordinates 22, cut if longer, so that the locators of both
  // ends start in the same column.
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

namespace {

// "13:27" of a minute of the day, null for none.
Json MinuteJson(const std::optional<int>& minute) {
  // Tested against null rather than zero, since minute 0 is a real time, midnight.
  if (!minute) return nullptr;
  // Minute 807 is 807 / 60 = 13 and 807 % 60 = 27, so "13:27".
  return TimeText({*minute / 60, *minute % 60});
}

// A path's end as JSON: the place, and the sunrise and sunset of the prediction's date there.
Json PathEndJson(const Place& place, const SunriseSunset& sun) {
  Json end = PlaceJson(place);
  end["sunrise_utc"] = MinuteJson(sun.sunriseMinute);
  end["sunset_utc"] = MinuteJson(sun.sunsetMinute);
  // Null here means that the sun is neither up nor down all day.
  end["sun_all_day"] = sun.allDay == SunAllDay::No    ? Json(nullptr)
                       : sun.allDay == SunAllDay::Day ? Json("day")
                                                      : Json("night");
  return end;
}

}  // namespace

void AddPathHeaderJson(Json& document, const PathEnds& ends, const PathDay& day,
                       const Prediction& prediction) {
  // The order matters: sun[0] below is read as the from end and sun[1] as the to end.
  const Location both[] = {ends.from.location, ends.to.location};
  const std::vector<SunriseSunset> sun = FindSunriseSunset(prediction.settings, both);
  document["from"] = PathEndJson(ends.from, sun[0]);
  document["to"] = PathEndJson(ends.to, sun[1]);
  document["azimuth_deg"] = JsonNumber(day.azimuthDeg);
  document["distance_nm"] = JsonNumber(day.distanceNm);
  document["distance_km"] = JsonNumber(KilometresOf(day.distanceNm));
  document["settings"] = SettingsJson(prediction);
}

}  // namespace wavco
