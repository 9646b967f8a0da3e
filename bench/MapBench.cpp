// The world map at one moment from the shipped home, as `wavco map` makes it, each on 1, 4 and
// all threads: the 1-degree grid alone (64,800 paths); the whole 1-degree map as a PNG (the
// grid, the drawing and the encoding); the 0.5-degree grid's JSON numbers (259,200 cells
// computed and their text made); and the drawing alone of a computed 1-degree grid.
//   build/bin/map_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "model/SolarPosition.h"
#include "pictures/MapPicture.h"
#include "questions/MapNumbers.h"
#include "questions/Prediction.h"
#include "questions/WorldGrid.h"

namespace wavco {
namespace {

// The shipped configuration's home, San Antonio, at noon UTC at the December solstice with the
// table's sunspot number for the month, on 14.1 MHz.
Prediction ShippedPrediction(OutputFormat format) {
  CommonOptions options;
  options.data = WAVCO_SHIPPED_DATA_DIR;
  options.date = "2026-12-22";
  options.time = "12:00";
  options.format = format == OutputFormat::JsonDocument ? "json" : "text";
  std::ostringstream warnings;
  return LoadPrediction(options, FilesOnDisk(UtcMoment{}, warnings));
}

MapPicture PictureOf(const Prediction& prediction, int jobs) {
  const Place& home = prediction.files->home;
  MapPicture map;
  map.homeName = home.name;
  map.home = {home.location.latitude, -home.location.longitude};
  map.dateText = "2026-12-22";
  map.timeText = "12:00";
  map.frequencyMhz = prediction.settings.frequencyMhz;
  map.sunspotNumber = prediction.settings.sunspotNumber;
  map.sun = ComputeSolarPosition(prediction.settings);
  map.jobs = jobs;
  return map;
}

int JobsOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void WorldGrid(benchmark::State& state) {
  const Prediction prediction = ShippedPrediction(OutputFormat::Text);
  const Location& home = prediction.files->home.location;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeWorldGrid(prediction.settings, home, 180, JobsOf(state)));
  }
  state.counters["paths/s"] = benchmark::Counter(64800.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void MapPng(benchmark::State& state) {
  const Prediction prediction = ShippedPrediction(OutputFormat::Text);
  const MapPicture map = PictureOf(prediction, JobsOf(state));
  for (auto _ : state) {
    const MapGrid grid =
        ComputeWorldGrid(prediction.settings, prediction.files->home.location, 180, JobsOf(state));
    benchmark::DoNotOptimize(DrawMap(map, grid, PictureFormat::Png));
  }
}

void MapJsonHalfDegree(benchmark::State& state) {
  const Prediction prediction = ShippedPrediction(OutputFormat::JsonDocument);
  std::vector<char> buffer(65536);
  std::size_t bytes = 0;
  for (auto _ : state) {
    MapNumbersSource source(prediction, prediction.files->home, 360, JobsOf(state));
    while (const std::size_t got = source.Read(buffer.data(), buffer.size())) bytes += got;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void DrawWorldMap(benchmark::State& state, PictureFormat format) {
  const Prediction prediction = ShippedPrediction(OutputFormat::Text);
  const MapGrid grid =
      ComputeWorldGrid(prediction.settings, prediction.files->home.location, 180, DefaultJobs());
  const MapPicture map = PictureOf(prediction, JobsOf(state));
  for (auto _ : state) benchmark::DoNotOptimize(DrawMap(map, grid, format));
}

void Jobs(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1)->Arg(4)->Arg(DefaultJobs())->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(WorldGrid)->Apply(Jobs);
BENCHMARK(MapPng)->Apply(Jobs);
BENCHMARK(MapJsonHalfDegree)->Apply(Jobs);
BENCHMARK_CAPTURE(DrawWorldMap, Png, PictureFormat::Png)->Apply(Jobs);
BENCHMARK_CAPTURE(DrawWorldMap, Svg, PictureFormat::Svg)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wavco
