#include "mqtt/RigPublication.h"

#include "questions/RigFrequency.h"

namespace wavco {

RigPublication::RigPublication(StationTopics topics, StationDevice device, RigSource source,
                               PublisherLog log)
    : topics_(std::move(topics)),
      device_(std::move(device)),
      source_(std::move(source)),
      log_(std::move(log)) {}

std::vector<RigPathVerdict> RigPublication::Verdicts(const RigView& rig,
                                                     std::chrono::sys_seconds minute) {
  std::vector<RigPathVerdict> verdicts;
  for (const RigPath& path : source_.paths) verdicts.push_back({path.level, std::nullopt});
  if (rig.state.link != RigLink::Connected || !rig.state.frequencyHz) return verdicts;
  const RigFrequency frequency = ReadRigFrequency(*rig.state.frequencyHz);
  if (!frequency.inModel) return verdicts;
  try {
    const std::vector<bool> open = source_.openAt(minute, frequency.freqText);
    for (std::size_t i = 0; i < verdicts.size() && i < open.size(); ++i) verdicts[i].open = open[i];
    if (!lastProblem_.empty() && log_) log_("mqtt: the rig's paths are computed again");
    lastProblem_.clear();
  } catch (const std::exception& error) {
    if (error.what() != lastProblem_ && log_) {
      log_(std::string("mqtt: the rig's paths cannot be computed: ") + error.what());
    }
    lastProblem_ = error.what();
  }
  return verdicts;
}

BrokerFailure RigPublication::Publish(BrokerConnection& connection,
                                      std::chrono::system_clock::time_point now,
                                      bool newConnection) {
  const RigView rig = source_.rig();
  const auto minute = std::chrono::floor<std::chrono::minutes>(now);
  const std::chrono::sys_seconds at{minute.time_since_epoch()};
  if (!newConnection && sentChanges_ == rig.state.changes && sentMinute_ == at) {
    return std::nullopt;
  }
  if (newConnection) {
    if (BrokerFailure failure = connection.Publish(RigBandDiscoveryTopic(topics_),
                                                   RigBandDiscoveryConfig(topics_, device_))) {
      return failure;
    }
    for (const RigPath& path : source_.paths) {
      if (BrokerFailure failure =
              connection.Publish(RigPathDiscoveryTopic(topics_, path),
                                 RigPathDiscoveryConfig(topics_, device_, path))) {
        return failure;
      }
    }
  }
  if (BrokerFailure failure = connection.Publish(
          RigTopic(topics_), RigPayload(rig, Verdicts(rig, at), UtcSecondText(at)))) {
    return failure;
  }
  sentChanges_ = rig.state.changes;
  sentMinute_ = at;
  return std::nullopt;
}

}  // namespace wavco
