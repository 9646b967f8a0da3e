// The model's cost of one chart: the diurnal chart (24 hours of solar position, LUF and MUF on
// one path) and the path openings chart (12 paths at one moment), in the order the charts call
// the model.

#include <benchmark/benchmark.h>

#include "model/Constants.h"
#include "model/Luf.h"
#include "model/Muf.h"
#include "model/PathGeometry.h"
#include "model/SolarPosition.h"

namespace wavco {
namespace {

Stored Rad(Stored degrees) { return Store(Ext(degrees) * Ext(DegToRad)); }

struct Place {
  float latDeg, lonDeg;  // west positive
};

constexpr Place Home{29, 98};
// One hop with the short-path LUF, one hop with the medium-path LUF, three hops with the
// long-path LUF and two polar control points.
constexpr Place Short{35, 90};
constexpr Place Medium{40.7f, 74};
constexpr Place Long{51.5f, 0.1f};

PredictionSettings ChartSettings() {
  PredictionSettings settings;
  settings.month = 9;
  settings.day = 24;
  settings.year = 88;
  settings.dayOfYear = 268;
  settings.minuteUtc = 1;
  settings.sunspotNumber = 100;
  return settings;
}

// The diurnal chart: the receiver is end 1, the transmitter end 2; the MUF's hour-independent
// part is planned once per chart.
void DiurnalChart(benchmark::State& state, Place receiver) {
  PredictionSettings settings = ChartSettings();
  for (auto _ : state) {
    const PathGeometry path = ComputePathGeometry(Rad(receiver.latDeg), Rad(receiver.lonDeg),
                                                  Rad(Home.latDeg), Rad(Home.lonDeg));
    const MufPlan plan = PlanMuf(path, settings);
    for (int hour = 0; hour < 24; ++hour) {
      settings.hourUtc = static_cast<float>(hour);
      const SolarPosition sun = ComputeSolarPosition(settings);
      benchmark::DoNotOptimize(ComputeLuf(path, sun, settings.month));
      benchmark::DoNotOptimize(ComputeMuf(plan, settings));
    }
  }
}

// The same chart with every MUF computed from the path alone, for comparison.
void DiurnalChartUnplanned(benchmark::State& state, Place receiver) {
  PredictionSettings settings = ChartSettings();
  for (auto _ : state) {
    const PathGeometry path = ComputePathGeometry(Rad(receiver.latDeg), Rad(receiver.lonDeg),
                                                  Rad(Home.latDeg), Rad(Home.lonDeg));
    for (int hour = 0; hour < 24; ++hour) {
      settings.hourUtc = static_cast<float>(hour);
      const SolarPosition sun = ComputeSolarPosition(settings);
      benchmark::DoNotOptimize(ComputeLuf(path, sun, settings.month));
      benchmark::DoNotOptimize(ComputeMuf(path, settings));
    }
  }
}

// The path openings chart: one solar position, then 12 paths from home, each with its
// geometry, LUF and MUF.
void OpeningsChart(benchmark::State& state) {
  const Place receivers[12] = {{35, 90},          {40.7f, 74},     {51.5f, 0.1f},
                               {-33.9f, -151.2f}, {64.8f, 147.7f}, {35.7f, -139.7f},
                               {-22.9f, 43.2f},   {55.8f, -37.6f}, {-1.3f, -36.8f},
                               {19.4f, 99.1f},    {21.3f, 157.9f}, {-77.8f, -166.7f}};
  PredictionSettings settings = ChartSettings();
  settings.hourUtc = 18;
  for (auto _ : state) {
    const SolarPosition sun = ComputeSolarPosition(settings);
    for (const Place& receiver : receivers) {
      const PathGeometry path = ComputePathGeometry(Rad(Home.latDeg), Rad(Home.lonDeg),
                                                    Rad(receiver.latDeg), Rad(receiver.lonDeg));
      benchmark::DoNotOptimize(ComputeLuf(path, sun, settings.month));
      benchmark::DoNotOptimize(ComputeMuf(path, settings));
    }
  }
}

BENCHMARK_CAPTURE(DiurnalChart, ShortOneHop, Short)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiurnalChart, MediumOneHop, Medium)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiurnalChart, LongThreeHops, Long)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiurnalChartUnplanned, ShortOneHop, Short)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiurnalChartUnplanned, MediumOneHop, Medium)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiurnalChartUnplanned, LongThreeHops, Long)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpeningsChart)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wavco
