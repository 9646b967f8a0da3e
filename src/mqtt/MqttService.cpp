#include "mqtt/MqttService.h"

#include <memory>
#include <optional>

#include "mqtt/BandPublisher.h"
#include "mqtt/MosquittoConnection.h"
#include "mqtt/Topics.h"
#include "platform/CommandLine.h"
#include "questions/UsageError.h"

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

// Makes the client and starts the publisher for the station and its paths, with the password
// read before.
// The publisher stops when the result is destroyed, or by its Stop.
std::unique_ptr<BandPublisher> StartMqttPublisher(const MqttOptions& options,
                                                  const std::optional<std::string>& password,
                                                  const StationDevice& station,
                                                  BandsDocumentSource bands, PublisherLog log) {
  ClientSettings client;
  client.broker = CheckMqttOptions(options);
  if (!options.user.empty()) client.user = options.user;
  client.password = password;
  StationTopics topics(options.prefix, options.discoveryPrefix, station.callSign);
  client.willTopic = topics.State();
  const std::string brokerText = BrokerUrlText(client.broker);
  auto publisher = std::make_unique<BandPublisher>(
      std::make_unique<MosquittoConnection>(std::move(client)), std::move(topics), station,
      options.paths, std::move(bands), std::move(log), brokerText);
  publisher->Start();
  return publisher;
}

class PublisherService : public BackgroundService {
 public:
  PublisherService(MqttOptions options, std::optional<std::string> password)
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

std::unique_ptr<BackgroundService> MqttPublisherService(const MqttSettings& settings) {
  if (settings.options.url.empty()) return nullptr;
  return std::make_unique<PublisherService>(settings.options, settings.password);
}

}  // namespace wavco
