#include "mqtt/Topics.h"

#include <utility>

#include "questions/UsageError.h"

namespace wavco {

std::string TopicLevel(std::string_view text) {
  if (text.empty()) return "station";
  std::string level(text);
  for (char& c : level) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-';
    if (!kept) c = '_';
  }
  return level;
}

void CheckTopicPrefix(std::string_view option, std::string_view prefix) {
  const auto refuse = [&](const std::string& reason) {
    throw UsageError(std::string(option) + " " + std::string(prefix) + ": " + reason);
  };
  if (prefix.empty()) refuse("the prefix is empty");
  if (prefix.front() == '/' || prefix.back() == '/' ||
      prefix.find("//") != std::string_view::npos) {
    refuse("a topic level is empty");
  }
  for (char c : prefix) {
    if (c == '+' || c == '#') refuse("the wildcards + and # cannot be part of a topic");
    if (static_cast<unsigned char>(c) <= ' ' || c == 127) {
      refuse("a topic prefix has no blanks or control characters");
    }
  }
}

StationTopics::StationTopics(std::string topicPrefix, std::string discovery,
                             std::string_view callSign)
    : prefix(std::move(topicPrefix)),
      discoveryPrefix(std::move(discovery)),
      call(TopicLevel(callSign)) {}

std::string StationTopics::State() const { return prefix + "/" + call + "/state"; }

std::string StationTopics::Band(std::string_view bandName) const {
  return prefix + "/" + call + "/bands/" + std::string(bandName);
}

std::string StationTopics::Discovery(std::string_view bandName) const {
  return discoveryPrefix + "/binary_sensor/" + DeviceId() + "/" + std::string(bandName) + "/config";
}

std::string StationTopics::DeviceId() const { return "wavco_" + call; }

std::string StationTopics::UniqueId(std::string_view bandName) const {
  return DeviceId() + "_" + std::string(bandName);
}

std::string BandName(int metres) { return std::to_string(metres) + "m"; }

}  // namespace wavco
