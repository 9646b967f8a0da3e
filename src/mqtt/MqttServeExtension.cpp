#include "mqtt/MqttServeExtension.h"

#include <memory>
#include <optional>

#include "cli/UsageError.h"
#include "mqtt/MqttService.h"
#include "platform/CommandLine.h"

namespace wavco {

namespace {

UtcMoment MomentOf(std::chrono::sys_seconds moment) {
  const auto day = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{moment - day};
  return {{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
           static_cast<int>(static_cast<unsigned>(date.day()))},
          {static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count())}};
}

class PublisherBesideServer : public BesideServer {
 public:
  PublisherBesideServer(MqttOptions options, std::optional<std::string> password)
      : options_(std::move(options)), password_(std::move(password)) {}

  void Start(ServeHost& host) override {
    const std::shared_ptr<const LoadedFiles> files = host.Files();
    const StationDevice station{files->configuration.callSign, files->configuration.homeName,
                                std::string(ProgramVersion())};
    // A far end the tables do not hold is a mistake of the command line, said before anything
    // is published.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    for (const std::string& to : options_.paths) {
      try {
        host.BandsDocument(MomentOf(now), to);
      } catch (const UsageError& error) {
        throw UsageError("--mqtt-path " + to + ": " + error.what(), error.Details());
      }
    }
    publisher_ = StartMqttPublisher(
        options_, password_, station,
        [&host](std::chrono::sys_seconds moment, const std::string& to) {
          return host.BandsDocument(MomentOf(moment), to);
        },
        [&host](const std::string& line) { host.Log(line); });
  }

  void Stop() override {
    if (publisher_) publisher_->Stop();
  }

 private:
  MqttOptions options_;
  std::optional<std::string> password_;
  std::unique_ptr<BandPublisher> publisher_;
};

}  // namespace

ServeExtension MqttServeExtension() {
  auto options = std::make_shared<MqttOptions>();
  ServeExtension extension;
  extension.addOptions = [options](CLI::App& serve) { AddMqttOptions(serve, *options); };
  extension.create = [options]() -> std::unique_ptr<BesideServer> {
    CheckMqttOptions(*options);
    if (options->url.empty()) return nullptr;
    // Read now, so that a file that cannot be used stops the command before it serves.
    return std::make_unique<PublisherBesideServer>(*options, MqttPassword(*options));
  };
  return extension;
}

}  // namespace wavco
