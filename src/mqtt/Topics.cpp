#include "mqtt/Topics.h"

#include <utility>

#include "questions/UsageError.h"

namespace wavco {

namespace {

constexpr std::size_t LongestSlug = 40;

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string TopicLevel(std::string_view text) {
  if (text.empty()) return "station";
  std::string level(text);
  for (char& c : level) {
    if (!IsAsciiLetterOrDigit(c) && c != '_' && c != '-') c = '_';
  }
  return level;
}

std::string PathSlug(std::string_view name) {
  std::string slug;
  bool gap = false;
  for (char c : name) {
    if (!IsAsciiLetterOrDigit(c)) {
      gap = !slug.empty();
      continue;
    }
    if (gap) slug += '-';
    gap = false;
    slug += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (slug.size() > LongestSlug) slug.resize(LongestSlug);
  while (slug.ends_with('-')) slug.pop_back();
  return slug.empty() ? "path" : slug;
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

std::string StationTopics::PathBand(std::string_view slug, std::string_view bandName) const {
  return prefix + "/" + call + "/to/" + std::string(slug) + "/bands/" + std::string(bandName);
}

std::string StationTopics::PathState(std::string_view slug) const {
  return prefix + "/" + call + "/to/" + std::string(slug) + "/path";
}

std::string StationTopics::Discovery(std::string_view component, std::string_view objectId) const {
  return discoveryPrefix + "/" + std::string(component) + "/" + NodeId() + "/" +
         std::string(objectId) + "/config";
}

std::string StationTopics::DiscoveryFilter() const {
  return discoveryPrefix + "/+/" + NodeId() + "/+/config";
}

bool StationTopics::IsOwnTopic(std::string_view topic) const {
  return topic.starts_with(prefix + "/" + call + "/");
}

std::string StationTopics::NodeId() const { return "wavco_" + call; }

std::string StationTopics::PathDeviceId(std::string_view slug) const {
  return NodeId() + "_" + std::string(slug);
}

std::string StationTopics::UniqueId(std::string_view slug, std::string_view entity) const {
  return PathDeviceId(slug) + "_" + std::string(entity);
}

std::string BandName(int metres) { return std::to_string(metres) + "m"; }

}  // namespace wavco
