// The publisher alone, for the broker tests: the MQTT options, --data DIR and --to PLACE; the
// band conditions are wavco bands' JSON for that path. Runs until SIGTERM or SIGINT (exit 0);
// the log goes to standard error.
#include <signal.h>

#include <chrono>
#include <iostream>
#include <mutex>
#include <sstream>

#include "cli/Commands.h"
#include "cli/UsageError.h"
#include "config/Configuration.h"
#include "mqtt/MqttService.h"
#include "platform/CommandLine.h"
#include "platform/FatalError.h"

using namespace wavco;

namespace {

std::string TwoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string BandsDocument(const std::string& data, const std::string& to,
                          std::chrono::sys_seconds moment) {
  const auto day = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{moment - day};
  const std::string dateText = std::to_string(static_cast<int>(date.year())) + "-" +
                               TwoDigits(static_cast<unsigned>(date.month())) + "-" +
                               TwoDigits(static_cast<unsigned>(date.day()));
  const std::string timeText = TwoDigits(static_cast<unsigned>(time.hours().count())) + ":" +
                               TwoDigits(static_cast<unsigned>(time.minutes().count()));
  std::ostringstream out;
  std::ostringstream err;
  const CommandStreams streams{out, err, UtcNow()};
  const int status = RunWavco(
      {"bands", to, "--data", data, "--date", dateText, "--time", timeText, "--format", "json"},
      streams);
  if (status != 0) throw std::runtime_error(err.str());
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("The MQTT publisher alone");
  MqttOptions options;
  std::string data;
  std::string to;
  AddMqttOptions(app, options);
  app.add_option("--data", data)->required();
  app.add_option("--to", to)->required();
  CLI11_PARSE(app, argc, argv);

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::mutex logMutex;
  const PublisherLog log = [&logMutex](const std::string& line) {
    const std::lock_guard lock(logMutex);
    std::cerr << line << std::endl;
  };
  try {
    CheckMqttOptions(options);
    const Configuration configuration = ReadConfiguration(data + "/" + ConfigurationFileName);
    auto publisher = StartMqttPublisher(
        options, MqttPassword(options),
        StationDevice{configuration.callSign, configuration.homeName,
                      std::string(ProgramVersion())},
        [data, to](std::chrono::sys_seconds moment) { return BandsDocument(data, to, moment); },
        log);
    int received = 0;
    sigwait(&signals, &received);
    if (publisher) publisher->Stop();
  } catch (const UsageError& error) {
    std::cerr << "driver: " << error.what() << '\n';
    return 2;
  } catch (const FatalError& error) {
    std::cerr << "driver: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
