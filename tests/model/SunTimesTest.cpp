#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "model/Calendar.h"
#include "model/Constants.h"
#include "model/SunTimes.h"

namespace wavco {
namespace {

PredictionSettings DateOf(int year, int month, int day) {
  PredictionSettings settings;
  settings.year = static_cast<float>(year);
  settings.month = static_cast<float>(month);
  settings.day = static_cast<float>(day);
  settings.dayOfYear = DayOfYear(BuildCalendarTables(settings.year), settings.month, settings.day);
  return settings;
}

double SunDeclinationDeg(const PredictionSettings& settings) {
  return static_cast<double>(Ext(ComputeSolarPosition(settings).declination) * Ext(RadToDeg));
}

int Minute(const char* hhmm) { return std::atoi(hhmm) * 60 + std::atoi(hhmm + 3); }

// The crossings of the sun's centre over a spherical Earth's horizon from an independent solar
// ephemeris (the low-precision formulas of the Astronomical Almanac, good to a fraction of a
// minute), without refraction. The model's sun is a short series of its own; the tolerance is
// what it leaves from the ephemeris at these dates (its declination within about 0.05 degree and
// its equation of time within about a minute) plus the minute the first-minute rule adds.
TEST(SunTimes, RiseAndSetAgreeWithAnEphemerisWithinItsAccuracy) {
  struct Case {
    const char* name;
    Location place;  // west positive
    int year, month, day;
    const char* rise;  // the first rise of the UTC date
    const char* set;   // the first set
  };
  const Case cases[] = {
      {"London", {"", 51.5f, 0.125f}, 2026, 12, 22, "08:12", "15:48"},
      {"San Antonio", {"", 29.375f, 98.5f}, 2026, 12, 22, "13:30", "23:37"},
      // East and south: the set of the UTC date comes before its rise.
      {"Sydney", {"", -33.87f, -151.21f}, 2026, 12, 22, "18:47", "09:02"},
      {"Quito", {"", -0.2f, 78.5f}, 2026, 3, 20, "11:22", "23:22"},
  };
  for (const Case& c : cases) {
    const SunriseSunset sun = FindSunriseSunset(DateOf(c.year, c.month, c.day), c.place);
    ASSERT_TRUE(sun.sunriseMinute && sun.sunsetMinute) << c.name;
    EXPECT_NEAR(*sun.sunriseMinute, Minute(c.rise), 3) << c.name;
    EXPECT_NEAR(*sun.sunsetMinute, Minute(c.set), 3) << c.name;
    EXPECT_EQ(sun.allDay, SunAllDay::No) << c.name;
  }
}

TEST(SunTimes, PolarDayAndNight) {
  const Location tromso{"", 69.65f, -18.96f};
  EXPECT_EQ(FindSunriseSunset(DateOf(2026, 6, 21), tromso).allDay, SunAllDay::Day);
  const SunriseSunset winter = FindSunriseSunset(DateOf(2026, 12, 22), tromso);
  EXPECT_EQ(winter.allDay, SunAllDay::Night);
  EXPECT_FALSE(winter.sunriseMinute || winter.sunsetMinute);
  EXPECT_EQ(FindSunriseSunset(DateOf(2026, 6, 21), Location{"", -80, 0}).allDay, SunAllDay::Night);
}

// The answer of looking at every minute of the day, as the sampled search must give it.
SunriseSunset EveryMinute(const PredictionSettings& settings, const Location& place) {
  PredictionSettings moment = settings;
  const auto down = [&](int minuteOfDay) {
    const bool before = minuteOfDay < 0;
    const int minute = before ? minuteOfDay + 1440 : minuteOfDay;
    moment.dayOfYear = before ? settings.dayOfYear - 1 : settings.dayOfYear;
    moment.hourUtc = static_cast<float>(minute / 60);
    moment.minuteUtc = static_cast<float>(minute % 60);
    return SunDown(moment, place);
  };
  SunriseSunset times;
  bool wasDown = down(-1);
  const bool downAtStart = wasDown;
  for (int minute = 0; minute < 1440; ++minute) {
    const bool now = down(minute);
    if (wasDown && !now && !times.sunriseMinute) times.sunriseMinute = minute;
    if (!wasDown && now && !times.sunsetMinute) times.sunsetMinute = minute;
    wasDown = now;
  }
  if (!times.sunriseMinute && !times.sunsetMinute) {
    times.allDay = downAtStart ? SunAllDay::Night : SunAllDay::Day;
  }
  return times;
}

// The samples a quarter of an hour apart miss no minute: at every tenth degree of latitude on
// ordinary days, and closely around the latitudes where the sun only just rises or only just
// sets (90 degrees less the declination, near the polar circles, where a rise and a set may lie
// minutes apart), at several longitudes so that the grazing falls anywhere between two samples.
TEST(SunTimes, SampledSearchFindsTheMinutesOfAMinuteByMinuteLook) {
  const int dates[][3] = {{2026, 12, 22}, {2026, 6, 21},  {2026, 3, 20},
                          {2027, 1, 10},  {2024, 11, 28}, {2024, 5, 20}};
  int grazing = 0;
  for (const auto& date : dates) {
    PredictionSettings settings = DateOf(date[0], date[1], date[2]);
    settings.hourUtc = 12;
    const double edge = 90 - std::fabs(SunDeclinationDeg(settings));
    std::vector<float> latitudes;
    for (int tens = -8; tens <= 8; ++tens) latitudes.push_back(10.5f * static_cast<float>(tens));
    for (int k = -15; k <= 15; ++k) {
      latitudes.push_back(static_cast<float>(edge + 0.02 * k));
      latitudes.push_back(static_cast<float>(-edge - 0.02 * k));
    }
    for (const float latitude : latitudes) {
      for (float longitude = -180; longitude < 180; longitude += 97.3f) {
        const Location place{"", latitude, longitude};
        const SunriseSunset expected = EveryMinute(settings, place);
        const SunriseSunset found = FindSunriseSunset(settings, place);
        EXPECT_EQ(found.sunriseMinute, expected.sunriseMinute) << latitude << " " << longitude;
        EXPECT_EQ(found.sunsetMinute, expected.sunsetMinute) << latitude << " " << longitude;
        EXPECT_EQ(found.allDay, expected.allDay) << latitude << " " << longitude;
        if (expected.sunriseMinute && expected.sunsetMinute &&
            std::abs(*expected.sunriseMinute - *expected.sunsetMinute) < 60) {
          ++grazing;
        }
      }
    }
  }
  // The table reaches the days of a short grazing sun, where samples could miss both crossings.
  EXPECT_GT(grazing, 0);
}

TEST(SunTimes, DarkHoursAreTheHoursTheSunIsDownAtTheMinute) {
  PredictionSettings settings = DateOf(2026, 12, 22);
  settings.minuteUtc = 30;
  const Location london{"", 51.5f, 0.125f};
  const std::array<bool, 24> dark = DarkHours(settings, london);
  // Up from 08:12 to 15:48: the hours 08:30 to 15:30 are light.
  for (int hour = 0; hour < 24; ++hour) {
    EXPECT_EQ(dark[static_cast<std::size_t>(hour)], hour < 8 || hour > 15) << hour;
  }
}

}  // namespace
}  // namespace wavco
