#pragma once

#include <array>

#include "locations/Coordinates.h"
#include "model/Location.h"
#include "model/Luf.h"
#include "model/MufPlan.h"
#include "model/PathGeometry.h"
#include "model/PredictionSettings.h"
#include "model/SolarPosition.h"

namespace wavco {

// The predictions that the charts of wavcopre and the commands of wavco both show, computed in
// one place so that their numbers cannot drift apart.

inline constexpr int HoursPerDay = 24;

// True when the frequency lies within the usable band; both ends of the band count as open.
bool PathOpenAt(float lufMhz, float mufMhz, float frequencyMhz);

// One path through the 24 hours of a day, as the diurnal chart shows it.
struct PathDay {
  float azimuthDeg = 0;  // whole degrees at the transmitter towards the receiver, 0 to 360
  float distanceNm = 0;  // whole nautical miles (PathDistanceNm)
  std::array<float, HoursPerDay> lufMhz{};  // MHz, for the hours 0 to 23
  std::array<float, HoursPerDay> mufMhz{};
};

// The LUF and MUF of the path for each hour 0-23 at the settings' minute, with the receiver as
// end 1 and the transmitter as end 2 of the geometry; the MUF is planned once for the day. Reads
// month, day, year, dayOfYear, minuteUtc and sunspotNumber; the settings' hour is not read.
PathDay PredictPathDay(const PredictionSettings& settings, const Location& transmitter,
                       const Location& receiver);

// One path from home at one moment, as the path openings chart shows it.
struct PathMoment {
  float lufMhz = 0;
  float mufMhz = 0;
  bool open = false;     // PathOpenAt the settings' frequency
  float azimuthDeg = 0;  // whole degrees at home towards the far end, 0 to 360
  float distanceNm = 0;  // whole nautical miles (PathDistanceNm)
};

// The path from home (end 1) to the far end at the moment of the settings, whose solar
// position is `sun` (ComputeSolarPosition of the same settings, computed once for all the paths
// of a moment). Reads month, day, hourUtc, minuteUtc, sunspotNumber and frequencyMhz.
PathMoment PredictPathMoment(const PredictionSettings& settings, const SolarPosition& sun,
                             const Location& home, const Location& far);

// What every path from one home at one moment shares, worked out once: the sun's position and
// declination terms, the MUF's terms of the day, and home's latitude terms for the geometry and
// for the distance. The settings are kept by reference and must outlive it.
struct MomentFromHome {
  const PredictionSettings& settings;
  PathStart start;
  DistanceStart distanceStart;
  SunTerms sun;
  MufDayTerms day;
};
MomentFromHome PrepareMomentFromHome(const PredictionSettings& settings, const Location& home);

// PredictPathMoment from the prepared home and moment: bit for bit the same moment.
PathMoment PredictPathMoment(const MomentFromHome& moment, const Location& far);

// A far end of paths from a prepared home with the terms the geometry and the distance take of
// it, for the many paths that share them: those to one latitude share its terms, those to one
// longitude theirs (the rows and the columns of the world map).
struct FarEnd {
  PathEnd geometry;
  DistanceEnd distance;
};
FarEnd FarEndOf(const MomentFromHome& moment, const Location& far);
// The far end at the latitude of `sameLatitude` and the longitude of `sameLongitude`, both of
// the same prepared home, with their terms.
FarEnd FarEndOf(const FarEnd& sameLatitude, const FarEnd& sameLongitude);
// PredictPathMoment to the prepared far end: bit for bit the same moment.
PathMoment PredictPathMoment(const MomentFromHome& moment, const FarEnd& far);

}  // namespace wavco
