#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "model/Location.h"
#include "model/Numbers.h"
#include "model/PredictionSettings.h"
#include "model/SolarPosition.h"

namespace wavco {

// Day and night at a place from the model's own sun (ComputeSolarPosition), so that the hours of
// darkness, sunrise and sunset that wavco reports belong to the sun the MUF and LUF were
// computed with. The sun is up while its centre stands at or above the horizon of a spherical
// Earth, with neither refraction nor the sun's disc counted.

// The sine of the sun's elevation at the place: -1 to 1, 0 or more while the sun is up.
// place: degrees, latitude north positive, longitude west positive (as the model's Location).
Stored SunElevationSine(const SolarPosition& sun, const Location& place);

// The same in two parts, for many moments at one place or many places at one moment: what
// the elevation takes of the sun (its west longitude, rad, and the declination's sine and
// cosine) and of the place (its west longitude, rad, and the latitude's sine and cosine).
struct SunDirection {
  Stored westLongitudeRad = 0;
  Extended sinDeclination = 0;
  Extended cosDeclination = 1;
};
struct PlaceDirection {
  Stored westLongitudeRad = 0;
  Extended sinLatitude = 0;
  Extended cosLatitude = 1;
};
SunDirection SunDirectionOf(const SolarPosition& sun);
PlaceDirection PlaceDirectionOf(const Location& place);
Stored SunElevationSine(const SunDirection& sun, const PlaceDirection& place);

// Whether the sun is below the horizon at the place at the moment of the settings (its
// dayOfYear, hourUtc, minuteUtc and year).
bool SunDown(const PredictionSettings& settings, const Location& place);

// For each hour 0 to 23 of the settings' date at their minute, whether the sun is down at the
// place (SunDown).
std::array<bool, 24> DarkHours(const PredictionSettings& settings, const Location& place);

// What the sun does at a place on one date.
enum class SunAllDay {
  No,     // it rises or sets (or both) that day
  Day,    // it stays up from 00:00 to 23:59 UTC
  Night,  // it stays down all day
};

struct SunriseSunset {
  std::optional<int> sunriseMinute;  // minutes after 00:00 UTC, 0 to 1439; none: no rise
  std::optional<int> sunsetMinute;   // the same for the set
  SunAllDay allDay = SunAllDay::No;
};

// The first sunrise and the first sunset of the date of the settings (their dayOfYear and
// year; the time of day is not read), in UTC: the first whole minute of the day at which the
// sun is up (for the rise) or down (for the set) while it was on the other side a minute
// before, so that each is at most a minute after the moment the sun's centre crosses the
// horizon. The minute before 00:00 is taken on the same year's day count. A sun that neither
// rises nor sets is SunAllDay::Day or Night.
SunriseSunset FindSunriseSunset(const PredictionSettings& settings, const Location& place);
// The same for several places on the date, sharing the sun's positions: one result a place.
std::vector<SunriseSunset> FindSunriseSunset(const PredictionSettings& settings,
                                             std::span<const Location> places);

}  // namespace wavco
