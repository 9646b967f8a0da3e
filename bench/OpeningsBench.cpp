// The openings of many paths at one moment: 10,000 far ends over the globe from the shipped
// home, by the per-path function alone (each path working out the sun, the day and home again)
// and by the openings' own function on one thread and on every core; and the station-list
// reader on a 10,000-record ADIF log in memory.
//   build/bin/openings_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <thread>

#include "model/SolarPosition.h"
#include "questions/Openings.h"
#include "stations/StationList.h"

namespace wavco {
namespace {

const Location Home{"SAN ANTONIO, TX", 29.375f, 98.5f};
constexpr std::size_t Paths = 10'000;

PredictionSettings Settings() {
  PredictionSettings settings;
  settings.month = 12;
  settings.day = 22;
  settings.year = 2026;
  settings.dayOfYear = 356;
  settings.hourUtc = 6;
  settings.minuteUtc = 5;
  settings.sunspotNumber = 82;
  settings.frequencyMhz = 14.1f;
  return settings;
}

std::vector<Station> Stations() {
  std::mt19937 random(23);
  std::uniform_real_distribution<float> latitude(-89, 89);
  std::uniform_real_distribution<float> longitude(-180, 180);
  std::vector<Station> stations(Paths);
  for (Station& station : stations) {
    station.place.location = {"", latitude(random), longitude(random)};
  }
  return stations;
}

void PerPathFunction(benchmark::State& state) {
  const PredictionSettings settings = Settings();
  const std::vector<Station> stations = Stations();
  for (auto _ : state) {
    const SolarPosition sun = ComputeSolarPosition(settings);
    for (const Station& station : stations) {
      benchmark::DoNotOptimize(PredictPathMoment(settings, sun, Home, station.place.location));
    }
  }
  state.counters["paths/s"] = benchmark::Counter(static_cast<double>(Paths * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void OpeningsMoments(benchmark::State& state) {
  const PredictionSettings settings = Settings();
  const std::vector<Station> stations = Stations();
  const int jobs = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(PredictMoments(settings, Home, stations, jobs));
  state.counters["paths/s"] = benchmark::Counter(static_cast<double>(Paths * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void ReadAdifLog(benchmark::State& state) {
  std::string log = "bench\n<ADIF_VER:5>3.1.4<EOH>\n";
  std::mt19937 random(23);
  for (std::size_t i = 0; i < Paths; ++i) {
    std::string grid;
    grid += static_cast<char>('A' + random() % 18);
    grid += static_cast<char>('A' + random() % 18);
    grid += static_cast<char>('0' + random() % 10);
    grid += static_cast<char>('0' + random() % 10);
    grid += static_cast<char>('a' + random() % 24);
    grid += static_cast<char>('a' + random() % 24);
    log += "<CALL:6>K1X" + std::to_string(100 + i % 900) + " <GRIDSQUARE:6>" + grid +
           " <BAND:3>20m <MODE:3>SSB <EOR>\n";
  }
  for (auto _ : state) {
    MemorySource source(log);
    benchmark::DoNotOptimize(ReadStationList(source, "bench.adi"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(log.size() * state.iterations()));
}

BENCHMARK(PerPathFunction)->Unit(benchmark::kMillisecond);
BENCHMARK(OpeningsMoments)
    ->Arg(1)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ReadAdifLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wavco
