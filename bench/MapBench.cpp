// The world map's cost at one moment: the 1-degree grid (64,800 paths from home) computed by
// the map command's own function on one thread and on every core, and the drawing of the map
// from a computed grid.
//   build/bin/map_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "model/SolarPosition.h"
#include "pictures/MapPicture.h"
#include "questions/WorldGrid.h"

namespace wavco {
namespace {

// The shipped configuration's home, San Antonio (west positive), at noon UTC at the December
// solstice with the table's sunspot number for the month.
const Location Home{"SAN ANTONIO, TX", 29.375f, 98.5f};

PredictionSettings MapSettings() {
  PredictionSettings settings;
  settings.month = 12;
  settings.day = 22;
  settings.year = 2026;
  settings.dayOfYear = 356;
  settings.hourUtc = 12;
  settings.minuteUtc = 0;
  settings.sunspotNumber = 82;
  settings.frequencyMhz = 14.1f;
  return settings;
}

void WorldGrid(benchmark::State& state) {
  const PredictionSettings settings = MapSettings();
  const int jobs = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ComputeWorldGrid(settings, Home, 180, jobs));
  state.counters["paths/s"] = benchmark::Counter(64800.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void DrawWorldMap(benchmark::State& state, PictureFormat format) {
  const PredictionSettings settings = MapSettings();
  const MapGrid grid = ComputeWorldGrid(settings, Home, 180, DefaultJobs());
  MapPicture map;
  map.homeName = Home.name;
  map.home = {Home.latitude, -Home.longitude};
  map.sun = ComputeSolarPosition(settings);
  for (auto _ : state) benchmark::DoNotOptimize(DrawMap(map, grid, format));
}

BENCHMARK(WorldGrid)->Arg(1)->Arg(DefaultJobs())->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawWorldMap, Png, PictureFormat::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawWorldMap, Svg, PictureFormat::Svg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wavco
