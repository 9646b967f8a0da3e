#include "mqtt/RigPublication.h"

#include "questions/RigFrequency.h"

namespace wavco {

RigPublication::RigPublication(StationTopics topics, StationDevice device, RigSource source,
                               PublisherLog log)
    : topics_(std::move(topics)),
      device_(std::move(device)),
      source_(std::move(source)),
      log_(std::move(log)) {}

std::vector<RetainedMessage> RigPublication::Discovery(const std::vector<PathConditions>& paths) {
  slugs_.clear();
  for (const PathConditions& path : paths) slugs_.push_back(path.slug);
  return RigDiscovery(topics_, device_, paths);
}

RigVerdicts RigPublication::Verdicts(const RigView& rig, std::chrono::sys_seconds minute) {
  RigVerdicts verdicts;
  for (const std::string& slug : slugs_) verdicts[slug] = std::nullopt;
  if (rig.state.link != RigLink::Connected || !rig.state.frequencyHz) return verdicts;
  const RigFrequency frequency = ReadRigFrequency(*rig.state.frequencyHz);
  if (!frequency.inModel) return verdicts;
  try {
    for (const auto& [slug, open] : source_.openAt(minute, frequency.freqText)) {
      if (verdicts.contains(slug)) verdicts[slug] = open;
    }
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

std::optional<RetainedMessage> RigPublication::Due(std::chrono::system_clock::time_point now,
                                                   bool force) {
  const RigView rig = source_.rig();
  if (!force && sentChanges_ == rig.state.changes) return std::nullopt;
  const auto minute = std::chrono::floor<std::chrono::minutes>(now);
  const std::chrono::sys_seconds at{minute.time_since_epoch()};
  sentChanges_ = rig.state.changes;
  return RetainedMessage{RigTopic(topics_), RigPayload(rig, Verdicts(rig, at), UtcSecondText(at))};
}

}  // namespace wavco
