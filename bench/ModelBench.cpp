// The model's cost of one chart, through the functions the charts call: the diurnal chart (the
// 24 hours of one path) and the path openings chart (12 paths from home at one moment); and its
// cost per path-moment over 1,000 far ends spread over the globe, each path on its own and with
// the terms of the moment and of home shared, as the openings and the map compute them.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "locations/PathPrediction.h"
#include "model/SolarPosition.h"
#include "model/SunTimes.h"

namespace wavco {
namespace {

// West positive.
const Location Home{"HOME", 29, 98};
// One hop with the short-path LUF, one hop with the medium-path LUF, three hops with the
// long-path LUF and two polar control points.
const Location Short{"SHORT", 35, 90};
const Location Medium{"MEDIUM", 40.7f, 74};
const Location Long{"LONG", 51.5f, 0.1f};

PredictionSettings ChartSettings() {
  PredictionSettings settings;
  settings.month = 9;
  settings.day = 24;
  settings.year = 88;
  settings.dayOfYear = 268;
  settings.minuteUtc = 1;
  settings.sunspotNumber = 100;
  settings.frequencyMhz = 14.1f;
  return settings;
}

void DiurnalChart(benchmark::State& state, const Location& receiver) {
  const PredictionSettings settings = ChartSettings();
  for (auto _ : state) benchmark::DoNotOptimize(PredictPathDay(settings, Home, receiver));
}

// One solar position, then 12 paths from home.
void OpeningsChart(benchmark::State& state) {
  const Location receivers[12] = {
      {"", 35, 90},        {"", 40.7f, 74},      {"", 51.5f, 0.1f},   {"", -33.9f, -151.2f},
      {"", 64.8f, 147.7f}, {"", 35.7f, -139.7f}, {"", -22.9f, 43.2f}, {"", 55.8f, -37.6f},
      {"", -1.3f, -36.8f}, {"", 19.4f, 99.1f},   {"", 21.3f, 157.9f}, {"", -77.8f, -166.7f}};
  PredictionSettings settings = ChartSettings();
  settings.hourUtc = 18;
  for (auto _ : state) {
    const SolarPosition sun = ComputeSolarPosition(settings);
    for (const Location& receiver : receivers) {
      benchmark::DoNotOptimize(PredictPathMoment(settings, sun, Home, receiver));
    }
  }
}

std::vector<Location> FarEnds() {
  std::mt19937 random(23);
  std::uniform_real_distribution<float> latitude(-89, 89);
  std::uniform_real_distribution<float> longitude(-180, 180);
  std::vector<Location> ends(1000);
  for (Location& end : ends) end = {"", latitude(random), longitude(random)};
  return ends;
}

void PerPathMoment(benchmark::State& state, const std::vector<Location>& ends) {
  state.counters["per path"] =
      benchmark::Counter(static_cast<double>(ends.size()) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PathMomentAlone(benchmark::State& state) {
  PredictionSettings settings = ChartSettings();
  settings.hourUtc = 18;
  const std::vector<Location> ends = FarEnds();
  for (auto _ : state) {
    const SolarPosition sun = ComputeSolarPosition(settings);
    for (const Location& end : ends) {
      benchmark::DoNotOptimize(PredictPathMoment(settings, sun, Home, end));
    }
  }
  PerPathMoment(state, ends);
}

void PathMomentShared(benchmark::State& state) {
  PredictionSettings settings = ChartSettings();
  settings.hourUtc = 18;
  const std::vector<Location> ends = FarEnds();
  for (auto _ : state) {
    const MomentFromHome moment = PrepareMomentFromHome(settings, Home);
    for (const Location& end : ends) benchmark::DoNotOptimize(PredictPathMoment(moment, end));
  }
  PerPathMoment(state, ends);
}

// The sunrise and sunset of both ends of a path, as a chart or bands document gets them.
void SunriseSunsetOfBothEnds(benchmark::State& state) {
  const PredictionSettings settings = ChartSettings();
  const Location ends[] = {Home, Long};
  for (auto _ : state) benchmark::DoNotOptimize(FindSunriseSunset(settings, ends));
}

BENCHMARK_CAPTURE(DiurnalChart, ShortOneHop, Short)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiurnalChart, MediumOneHop, Medium)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiurnalChart, LongThreeHops, Long)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpeningsChart)->Unit(benchmark::kMicrosecond);
BENCHMARK(PathMomentAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(PathMomentShared)->Unit(benchmark::kMillisecond);
BENCHMARK(SunriseSunsetOfBothEnds)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wavco
