#include "mqtt/DiscoveryLedger.h"

#include <algorithm>
#include <utility>

#include "questions/JsonOutput.h"

namespace wavco {

namespace {

// The topics a configuration reads its state and attributes from; none from a payload that is
// not a JSON object.
std::set<std::string> StateTopicsOf(const std::string& payload) {
  std::set<std::string> states;
  const Json config = Json::parse(payload, nullptr, false);
  if (!config.is_object()) return states;
  for (const char* key : {"state_topic", "json_attributes_topic"}) {
    const auto found = config.find(key);
    if (found != config.end() && found->is_string()) states.insert(found->get<std::string>());
  }
  return states;
}

}  // namespace

DiscoveryLedger::DiscoveryLedger(StationTopics topics) : topics_(std::move(topics)) {}

void DiscoveryLedger::Reset() {
  onBroker_.clear();
  wanted_.reset();
  wantedStates_.clear();
}

std::vector<RetainedMessage> DiscoveryLedger::Want(const std::vector<RetainedMessage>& wanted,
                                                   bool complete) {
  std::vector<RetainedMessage> out;
  std::map<std::string, std::string> wantedNow;
  for (const RetainedMessage& config : wanted) {
    wantedNow[config.topic] = config.payload;
    const auto sent = onBroker_.find(config.topic);
    if (sent == onBroker_.end() || sent->second != config.payload) {
      out.push_back(config);
      onBroker_[config.topic] = config.payload;
    }
  }
  if (!complete) return out;
  wantedStates_.clear();
  for (const auto& [topic, payload] : wantedNow) wantedStates_.merge(StateTopicsOf(payload));
  wanted_ = std::move(wantedNow);
  for (auto known = onBroker_.begin(); known != onBroker_.end();) {
    if (wanted_->contains(known->first)) {
      ++known;
      continue;
    }
    Clear(known->first, known->second, out);
    known = onBroker_.erase(known);
  }
  return out;
}

std::vector<RetainedMessage> DiscoveryLedger::Retained(const std::string& topic,
                                                       const std::string& payload) {
  std::vector<RetainedMessage> out;
  if (payload.empty()) return out;
  if (!wanted_) {
    // What was sent on this connection stands for the topic; an older copy adds nothing.
    onBroker_.try_emplace(topic, payload);
    return out;
  }
  if (!wanted_->contains(topic)) Clear(topic, payload, out);
  return out;
}

void DiscoveryLedger::Clear(const std::string& topic, const std::string& payload,
                            std::vector<RetainedMessage>& out) {
  out.push_back({topic, ""});
  for (const std::string& state : StateTopicsOf(payload)) {
    const RetainedMessage clearing{state, ""};
    // Several entities of a path read one state topic: it is cleared once.
    if (topics_.IsOwnTopic(state) && !wantedStates_.contains(state) &&
        std::find(out.begin(), out.end(), clearing) == out.end()) {
      out.push_back(clearing);
    }
  }
}

}  // namespace wavco
