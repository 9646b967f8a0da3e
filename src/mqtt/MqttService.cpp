#include "mqtt/MqttService.h"

#include <map>
#include <memory>
#include <optional>

#include "mqtt/BandPublisher.h"
#include "mqtt/MosquittoConnection.h"
#include "mqtt/RigPublication.h"
#include "mqtt/Topics.h"
#include "platform/CommandLine.h"
#include "questions/JsonOutput.h"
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

// The rig's part of the publisher, on the server's rig and its chart documents: each path the
// publisher follows (the default destination, then `paths`) is open at the rig's frequency as
// its chart's current hour says, and is named by the slug of its far end as the path's
// messages are.
std::unique_ptr<RigPublication> RigPart(ServeHost& host, const StationTopics& topics,
                                        const StationDevice& station,
                                        const std::vector<std::string>& paths) {
  RigSource source;
  source.rig = [&host] { return host.Rig().value(); };
  std::vector<std::string> ends = {""};
  ends.insert(ends.end(), paths.begin(), paths.end());
  source.openAt = [&host, ends](std::chrono::sys_seconds moment, const std::string& freq) {
    std::map<std::string, bool> open;
    for (const std::string& to : ends) {
      const Json chart = Json::parse(host.ChartDocument(MomentOf(moment), to, freq));
      const Json& now = chart.at("hours").at(chart.at("now_hour_utc").get<std::size_t>());
      open.emplace(PathSlug(chart.at("to").at("name").get<std::string>()),
                   now.at("open").get<bool>());
    }
    return open;
  };
  return std::make_unique<RigPublication>(topics, station, std::move(source),
                                          [&host](const std::string& line) { host.Log(line); });
}

// Makes the client and starts the publisher for the station and its paths, with the password
// read before (and the rig's messages when the server follows a rig). The publisher stops when
// the result is destroyed, or by its Stop.
std::unique_ptr<BandPublisher> StartMqttPublisher(ServeHost& host, const MqttOptions& options,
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
  std::unique_ptr<RigPublication> rig =
      host.Rig() ? RigPart(host, topics, station, options.paths) : nullptr;
  auto publisher = std::make_unique<BandPublisher>(
      std::make_unique<MosquittoConnection>(std::move(client)), std::move(topics), station,
      options.paths, std::move(bands), std::move(log), brokerText);
  if (rig) publisher->PublishRig(std::move(rig));
  publisher->Start();
  return publisher;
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
        host, options_, password_, station,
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

std::unique_ptr<BesideServer> MqttBesideServer(const MqttSettings& settings) {
  if (settings.options.url.empty()) return nullptr;
  return std::make_unique<PublisherBesideServer>(settings.options, settings.password);
}

}  // namespace wavco
