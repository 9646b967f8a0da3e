// Glossary:
//   phi    latitude of the place (rad, north positive)
//   delta  the sun's declination (rad, north positive)
//   H      the sun's hour angle at the place: the subsolar point's west longitude less the
//          place's (rad)

#include "model/SunTimes.h"

#include <cmath>

#include "model/Constants.h"

namespace wavco {

namespace {

constexpr int MinutesPerDay = 1440;

}  // namespace

SunDirection SunDirectionOf(const SolarPosition& sun) {
  const Extended delta = Ext(sun.declination);
  return {sun.sunLongitude, std::sin(delta), std::cos(delta)};
}

PlaceDirection PlaceDirectionOf(const Location& place) {
  const Stored phi = Store(Ext(place.latitude) * Ext(DegToRad));
  return {Store(Ext(place.longitude) * Ext(DegToRad)), std::sin(Ext(phi)), std::cos(Ext(phi))};
}

Stored SunElevationSine(const SunDirection& sun, const PlaceDirection& place) {
  const Stored hourAngle = Store(Ext(sun.westLongitudeRad) - Ext(place.westLongitudeRad));
  return Store(place.sinLatitude * sun.sinDeclination +
               place.cosLatitude * sun.cosDeclination * std::cos(Ext(hourAngle)));
}

Stored SunElevationSine(const SolarPosition& sun, const Location& place) {
  return SunElevationSine(SunDirectionOf(sun), PlaceDirectionOf(place));
}

bool SunDown(const PredictionSettings& settings, const Location& place) {
  return SunElevationSine(ComputeSolarPosition(settings), place) < 0;
}

std::array<bool, 24> DarkHours(const PredictionSettings& settings, const Location& place) {
  std::array<bool, 24> dark{};
  const PlaceDirection direction = PlaceDirectionOf(place);
  PredictionSettings moment = settings;
  for (int hour = 0; hour < 24; ++hour) {
    moment.hourUtc = static_cast<Stored>(hour);
    dark[static_cast<std::size_t>(hour)] =
        SunElevationSine(SunDirectionOf(ComputeSolarPosition(moment)), direction) < 0;
  }
  return dark;
}

std::vector<SunriseSunset> FindSunriseSunset(const PredictionSettings& settings,
                                             std::span<const Location> places) {
  PredictionSettings moment = settings;
  const auto sunAt = [&](int minuteOfDay) {
    // The minute before midnight is the last minute of the day before.
    const int dayOffset = minuteOfDay < 0 ? -1 : 0;
    const int minute = minuteOfDay - dayOffset * MinutesPerDay;
    moment.dayOfYear = Store(Ext(settings.dayOfYear) + dayOffset);
    moment.hourUtc = static_cast<Stored>(minute / 60);
    moment.minuteUtc = static_cast<Stored>(minute % 60);
    return SunDirectionOf(ComputeSolarPosition(moment));
  };

  // Every minute from the one before midnight is looked at through samples a quarter of an hour
  // apart. Between the sun's highest and lowest moments its elevation changes one way, so
  // between two samples on either side of the horizon it crosses once, and bisection finds the
  // minute. Two crossings between samples on the same side come only where the highest (or
  // lowest) moment just reaches the horizon; next to such a sample the minutes are all looked at.
  // A quarter of an hour of hour angle (3.75 degrees) moves the sine by at most
  // 1 - cos(3.75 deg) = 0.0021 from an extreme, so a sample further from 0 than GrazingSine
  // cannot hide one.
  constexpr int Step = 15;
  constexpr int Samples = MinutesPerDay / Step + 1;  // the minutes -1, 14, ..., 1439
  constexpr Extended GrazingSine = 0.005;
  std::array<SunDirection, Samples> sampledSun{};
  for (int k = 0; k < Samples; ++k) sampledSun[k] = sunAt(-1 + Step * k);

  std::vector<SunriseSunset> results;
  for (const Location& location : places) {
    const PlaceDirection place = PlaceDirectionOf(location);
    const auto downAt = [&](int minute) { return SunElevationSine(sunAt(minute), place) < 0; };
    std::array<Stored, Samples> sample{};
    for (int k = 0; k < Samples; ++k) sample[k] = SunElevationSine(sampledSun[k], place);
    std::array<bool, Samples - 1> everyMinute{};  // interval k: the minutes after sample k to k+1
    for (int k = 0; k < Samples; ++k) {
      const bool highest = (k == 0 || sample[k] >= sample[k - 1]) &&
                           (k == Samples - 1 || sample[k] >= sample[k + 1]);
      const bool lowest = (k == 0 || sample[k] <= sample[k - 1]) &&
                          (k == Samples - 1 || sample[k] <= sample[k + 1]);
      const bool hides = (highest && sample[k] < 0) || (lowest && sample[k] >= 0);
      if (!hides || std::fabs(Ext(sample[k])) >= GrazingSine) continue;
      if (k > 0) everyMinute[k - 1] = true;
      if (k < Samples - 1) everyMinute[k] = true;
    }

    SunriseSunset times;
    const auto crossing = [&](int minute, bool rises) {
      std::optional<int>& first = rises ? times.sunriseMinute : times.sunsetMinute;
      if (!first) first = minute;
    };
    for (int k = 0; k + 1 < Samples; ++k) {
      const int before = -1 + Step * k;
      const int after = before + Step;
      const bool downBefore = sample[k] < 0;
      const bool downAfter = sample[k + 1] < 0;
      if (everyMinute[k]) {
        bool wasDown = downBefore;
        for (int minute = before + 1; minute <= after; ++minute) {
          const bool down = minute == after ? downAfter : downAt(minute);
          if (down != wasDown) crossing(minute, wasDown);
          wasDown = down;
        }
      } else if (downBefore != downAfter) {
        int low = before;  // on the side of `before`
        int high = after;  // on the other side
        while (high - low > 1) {
          const int middle = (low + high) / 2;
          (downAt(middle) == downBefore ? low : high) = middle;
        }
        crossing(high, downBefore);
      }
    }
    if (!times.sunriseMinute && !times.sunsetMinute) {
      times.allDay = sample[0] >= 0 ? SunAllDay::Day : SunAllDay::Night;
    }
    results.push_back(times);
  }
  return results;
}

SunriseSunset FindSunriseSunset(const PredictionSettings& settings, const Location& place) {
  return FindSunriseSunset(settings, std::span<const Location>(&place, 1)).front();
}

}  // namespace wavco
