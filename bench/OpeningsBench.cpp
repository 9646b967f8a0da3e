// The openings of many paths at one moment: 10,000 far ends over the globe from the shipped
// home, by the per-path function alone (each path working out the sun, the day and home again)
// and by the openings' own function on one thread and on every core; the whole JSON answer of
// 10,000 and 100,000 stations (the paths computed and written in the list's order) on 1, 4 and all
// threads; and the station-list reader on ADIF logs of 10,000 and 100,000 records in memory, on
// one thread and on all.
//   build/bin/openings_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>

#include "model/SolarPosition.h"
#include "questions/Openings.h"
#include "questions/WorldGrid.h"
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

std::vector<Station> Stations(std::size_t count = Paths) {
  std::mt19937 random(23);
  std::uniform_real_distribution<float> latitude(-89, 89);
  std::uniform_real_distribution<float> longitude(-180, 180);
  std::vector<Station> stations(count);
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
  const StationRuns stations = Stations();
  const int jobs = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(PredictMoments(settings, Home, stations, jobs));
  state.counters["paths/s"] = benchmark::Counter(static_cast<double>(Paths * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// Bytes written and counted, kept nowhere.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    ++bytes;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize count) override {
    bytes += static_cast<std::size_t>(count);
    return count;
  }
};

// The shipped data's prediction at the moment of the paths above, for the JSON answer.
Prediction ShippedPrediction() {
  CommonOptions options;
  options.data = WAVCO_SHIPPED_DATA_DIR;
  options.date = "2026-12-22";
  options.time = "06:05";
  options.format = "json";
  std::ostringstream warnings;
  return LoadPrediction(options, FilesOnDisk(UtcMoment{}, warnings));
}

// range(0) stations, range(1) jobs.
void OpeningsJson(benchmark::State& state) {
  const Prediction prediction = ShippedPrediction();
  OpeningsRequest request;
  request.from = prediction.files->home;
  request.stations = Stations(static_cast<std::size_t>(state.range(0)));
  request.jobs = static_cast<int>(state.range(1));
  request.format = OpeningsFormat::JsonDocument;
  CountingBuffer buffer;
  std::ostream out(&buffer);
  for (auto _ : state) WriteOpenings(out, request, prediction);
  state.SetBytesProcessed(static_cast<std::int64_t>(buffer.bytes));
  state.counters["paths/s"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

// range(0) records, read on range(1) jobs.
void ReadAdifLog(benchmark::State& state) {
  std::string log = "bench\n<ADIF_VER:5>3.1.4<EOH>\n";
  std::mt19937 random(23);
  for (std::size_t i = 0; i < static_cast<std::size_t>(state.range(0)); ++i) {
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
    benchmark::DoNotOptimize(
        ReadStationList(source, "bench.adi", static_cast<int>(state.range(1))));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(log.size() * state.iterations()));
}

BENCHMARK(PerPathFunction)->Unit(benchmark::kMillisecond);
BENCHMARK(OpeningsMoments)
    ->Arg(1)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(OpeningsJson)
    ->ArgsProduct({{10'000, 100'000}, {1, 4, DefaultJobs()}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ReadAdifLog)
    ->ArgsProduct({{10'000, 100'000}, {1, DefaultJobs()}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace wavco
