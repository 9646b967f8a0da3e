// Properties of the whole model over a deterministic sweep of paths and moments, in the order
// the charts call it: path geometry, solar position, LUF, MUF.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ModelTestSupport.h"
#include "model/Calendar.h"
#include "model/Luf.h"
#include "model/Muf.h"
#include "model/PathGeometry.h"
#include "model/SolarPosition.h"

namespace wavco {
namespace {

using test::Rad;

// SplitMix64: the same sequence on every platform and library.
class Sweep {
 public:
  explicit Sweep(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number from 0 to count - 1.
  int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }
  // A float in [low, high].
  float Between(double low, double high) {
    return static_cast<float>(low + (high - low) * static_cast<double>(Next() >> 11) * 0x1p-53);
  }

 private:
  std::uint64_t state_;
};

struct Ends {
  float lat1Deg, lon1Deg, lat2Deg, lon2Deg;
};

// Random places with a share of the awkward ones: poles, antipodes, coincident and nearly
// coincident ends, shared meridians and the equator.
Ends NextEnds(Sweep& sweep) {
  Ends ends{sweep.Between(-90, 90), sweep.Between(-180, 180), sweep.Between(-90, 90),
            sweep.Between(-180, 180)};
  switch (sweep.Below(10)) {
    case 0:
      ends.lat1Deg = sweep.Below(2) == 0 ? 90.0f : -90.0f;
      break;
    case 1:
      ends.lat2Deg = sweep.Below(2) == 0 ? 90.0f : -90.0f;
      break;
    case 2:  // antipodes, exact or nearly
      ends.lat2Deg = -ends.lat1Deg + sweep.Between(0, 0.002) * static_cast<float>(sweep.Below(2));
      ends.lon2Deg = ends.lon1Deg > 0 ? ends.lon1Deg - 180 : ends.lon1Deg + 180;
      break;
    case 3:  // coincident or nearly: up to a few metres apart
      ends.lat2Deg =
          ends.lat1Deg + sweep.Between(-0.002, 0.002) * static_cast<float>(sweep.Below(2));
      ends.lon2Deg =
          ends.lon1Deg + sweep.Between(-0.002, 0.002) * static_cast<float>(sweep.Below(2));
      break;
    case 4:
      ends.lon2Deg = ends.lon1Deg;
      break;
    case 5:
      ends.lat1Deg = 0;
      ends.lat2Deg = sweep.Below(2) == 0 ? 0.0f : ends.lat2Deg;
      break;
    case 6:  // both ends at poles
      ends.lat1Deg = sweep.Below(2) == 0 ? 90.0f : -90.0f;
      ends.lat2Deg = sweep.Below(2) == 0 ? 90.0f : -90.0f;
      break;
    default:
      break;
  }
  ends.lat2Deg = std::clamp(ends.lat2Deg, -90.0f, 90.0f);
  return ends;
}

PredictionSettings NextMoment(Sweep& sweep, int index) {
  PredictionSettings settings;
  settings.year = static_cast<float>(1985 + sweep.Below(8));
  settings.month = static_cast<float>(index % 12 + 1);
  const CalendarTables calendar = BuildCalendarTables(settings.year);
  settings.day =
      static_cast<float>(1 + sweep.Below(static_cast<int>(calendar.daysInMonth[index % 12 + 1])));
  settings.dayOfYear = settings.day + calendar.daysBeforeMonth[index % 12 + 1];
  settings.hourUtc = static_cast<float>(index / 12 % 24);
  settings.minuteUtc = static_cast<float>(sweep.Below(60));
  settings.sunspotNumber = static_cast<float>(sweep.Below(301));
  return settings;
}

bool AtPole(float latDeg) { return std::fabs(latDeg) == 90; }

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

double ShareAtMost(const std::vector<double>& values, double limit) {
  return static_cast<double>(std::count_if(values.begin(), values.end(),
                                           [limit](double v) { return v <= limit; })) /
         static_cast<double>(values.size());
}

TEST(ModelProperties, EveryPathAndMomentGivesValuesInRange) {
  Sweep sweep(20240601);
  // Relative differences when the ends are exchanged, for paths with no end at a pole (from a
  // pole the model runs the path down the meridian of end 1, wherever end 2 lies).
  std::vector<double> lufChange;
  std::vector<double> mufChange;
  const int paths = 6000;
  for (int index = 0; index < paths; ++index) {
    const Ends ends = NextEnds(sweep);
    const PredictionSettings settings = NextMoment(sweep, index);
    const Stored lat1 = Rad(ends.lat1Deg), lon1 = Rad(ends.lon1Deg);
    const Stored lat2 = Rad(ends.lat2Deg), lon2 = Rad(ends.lon2Deg);
    SCOPED_TRACE(::testing::Message()
                 << ends.lat1Deg << "," << ends.lon1Deg << " to " << ends.lat2Deg << ","
                 << ends.lon2Deg << " month " << settings.month << " day " << settings.day << " "
                 << settings.hourUtc << ":" << settings.minuteUtc << " R "
                 << settings.sunspotNumber);

    const PathGeometry forward = ComputePathGeometry(lat1, lon1, lat2, lon2);
    const PathGeometry backward = ComputePathGeometry(lat2, lon2, lat1, lon1);
    for (const PathGeometry& path : {forward, backward}) {
      ASSERT_GT(path.pathAngle, 0.0f);
      ASSERT_LE(path.pathAngle, 3.1416f);
      ASSERT_GE(path.bearing, 0.0f);
      ASSERT_LE(path.bearing, TwoPi);
      for (Stored value :
           {path.midLat, path.midLon, path.nearLat, path.nearLon, path.farLat, path.farLon}) {
        ASSERT_TRUE(std::isfinite(value));
      }
      // A pole converted from 90 degrees lies just above HalfPi, and a coincident midpoint is
      // that end.
      ASSERT_LE(std::fabs(path.midLat), Rad(90));
      ASSERT_LE(std::fabs(path.midLon), TwoPi);
    }

    const SolarPosition sun = ComputeSolarPosition(settings);
    ASSERT_LE(std::fabs(sun.declination), 0.41f);
    ASSERT_GE(sun.sunLongitude, 0.0f);
    ASSERT_LE(sun.sunLongitude, TwoPi);

    const Stored luf = ComputeLuf(forward, sun, settings.month);
    const Stored lufBack = ComputeLuf(backward, sun, settings.month);
    const Stored muf = ComputeMuf(forward, settings);
    const Stored mufBack = ComputeMuf(backward, settings);
    for (Stored value : {luf, lufBack}) {
      ASSERT_GE(value, 1.0f);
      ASSERT_LE(value, 50.0f);
    }
    for (Stored value : {muf, mufBack}) {
      ASSERT_GE(value, 2.0f);
      ASSERT_LE(value, 50.0f);
    }
    if (!AtPole(ends.lat1Deg) && !AtPole(ends.lat2Deg)) {
      lufChange.push_back(std::fabs(double{luf} - double{lufBack}) / double{luf});
      mufChange.push_back(std::fabs(double{muf} - double{mufBack}) / double{muf});
    }
  }

  // Exchanging the ends moves every point along the path by rounding: the float arc cosine
  // of the model is coarse near +-1 (a bearing within 0.0014 of a meridian cannot be
  // represented), so midpoints reached from the two ends lie up to a few 1e-3 rad apart. LUF
  // and MUF therefore agree only within rounding, not to the bit, and where a point sits at one
  // of the model's jumps (the obliquity factor's end of the secant, the night limit of the
  // absorption, day and night, 55 degrees geomagnetic) the two can differ by more.
  ASSERT_GT(lufChange.size(), static_cast<std::size_t>(paths / 2));
  EXPECT_LT(Median(lufChange), 1e-5);
  EXPECT_LT(Median(mufChange), 1e-5);
  EXPECT_GE(ShareAtMost(lufChange, 1e-2), 0.995);
  EXPECT_GE(ShareAtMost(mufChange, 1e-2), 0.995);
}

// A chart's sweep of every hour of one day keeps the limits too, with the plan reused.
TEST(ModelProperties, DiurnalChartsOfAwkwardPathsStayInRange) {
  const Ends cases[] = {{90, 0, 90, 120},      {-90, 10, -90, -10},      {90, 0, -90, 0},
                        {29, 98, -29, -82},    {0, 0, 0, 180},           {60, 30, 60.00001f, 30},
                        {89.9f, 0, -89.9f, 1}, {-78.3f, -111, -70, -140}};
  for (const Ends& ends : cases) {
    const PathGeometry path = ComputePathGeometry(Rad(ends.lat2Deg), Rad(ends.lon2Deg),
                                                  Rad(ends.lat1Deg), Rad(ends.lon1Deg));
    for (float month = 1; month <= 12; ++month) {
      PredictionSettings settings;
      settings.month = month;
      settings.day = 15;
      settings.dayOfYear = (month - 1) * 30 + 15;
      settings.year = 88;
      settings.sunspotNumber = month * 25;
      settings.minuteUtc = 59;
      const MufPlan plan = PlanMuf(path, settings);
      for (float hour = 0; hour < 24; ++hour) {
        settings.hourUtc = hour;
        const Stored luf = ComputeLuf(path, ComputeSolarPosition(settings), month);
        const Stored muf = ComputeMuf(plan, settings);
        ASSERT_TRUE(luf >= 1 && luf <= 50) << ends.lat1Deg << " " << month << " " << hour;
        ASSERT_TRUE(muf >= 2 && muf <= 50) << ends.lat1Deg << " " << month << " " << hour;
      }
    }
  }
}

}  // namespace
}  // namespace wavco
