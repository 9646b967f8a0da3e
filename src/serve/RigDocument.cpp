#include "serve/RigDocument.h"

#include <algorithm>
#include <ctime>
#include <sstream>

#include "questions/JsonOutput.h"
#include "questions/RigFrequency.h"
#include "questions/UsageError.h"

namespace wavco {

namespace {

// "14:31:05 UTC", for the sentences.
std::string ClockText(std::chrono::system_clock::time_point moment) {
  return UtcSecondText(moment).substr(11, 8) + " UTC";
}

}  // namespace

std::string UtcSecondText(std::chrono::system_clock::time_point moment) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

Json RigJson(const RigView& rig) {
  const RigState& state = rig.state;
  Json fields = {{"rig", RigAddressText(rig.address)},
                 {"state", RigLinkName(state.link)},
                 {"reason", state.reason.empty() ? Json(nullptr) : Json(state.reason)},
                 {"since", UtcSecondText(state.linkSince)}};
  if (!state.frequencyHz) {
    for (const char* name : {"frequency_hz", "read_at", "in_model", "frequency_mhz", "band_m"}) {
      fields[name] = nullptr;
    }
    return fields;
  }
  const RigFrequency frequency = ReadRigFrequency(*state.frequencyHz);
  fields["frequency_hz"] = frequency.hz;
  fields["read_at"] = UtcSecondText(state.frequencyAt);
  fields["in_model"] = frequency.inModel;
  fields["frequency_mhz"] = frequency.inModel ? JsonNumber(frequency.frequencyMhz) : Json(nullptr);
  fields["band_m"] = frequency.band ? Json(frequency.band->metres) : Json(nullptr);
  return fields;
}

std::string RigDocumentText(const RigView& rig) {
  Json document = {{"schema_version", 1}, {"command", "rig"}};
  const Json fields = RigJson(rig);
  document.update(fields);
  std::ostringstream out;
  WriteJson(out, document);
  return std::move(out).str();
}

namespace {

bool IsRigFrequency(const std::pair<std::string, std::string>& parameter) {
  return parameter.first == "freq" && parameter.second == "rig";
}

// The error document of a bad parameter, freq's, with its status.
Reply RigRefusal(int status, const std::string& reason) {
  Reply reply =
      ErrorReply(UsageError("freq=rig: " + reason).AtParameter("freq").WithReason(reason));
  reply.status = status;
  return reply;
}

}  // namespace

bool AsksForRig(const QueryParameters& parameters) {
  return std::any_of(parameters.begin(), parameters.end(), IsRigFrequency);
}

std::optional<Reply> ResolveRigFrequency(QueryParameters& parameters, const RigView* rig) {
  const auto asked = std::find_if(parameters.begin(), parameters.end(), IsRigFrequency);
  if (asked == parameters.end()) return std::nullopt;
  if (rig == nullptr) {
    return RigRefusal(400, "this server follows no rig (wavco serve --rig HOST[:PORT])");
  }
  const std::string named = "the rig at " + RigAddressText(rig->address);
  const RigState& state = rig->state;
  if (state.link != RigLink::Connected) {
    std::string sentence =
        named + (state.link == RigLink::Connecting ? " has given no frequency yet"
                                                   : " is lost (" + state.reason + ")");
    if (state.frequencyHz) {
      sentence += "; its last frequency was " + RigMhzText(*state.frequencyHz) + " MHz at " +
                  ClockText(state.frequencyAt);
    }
    Reply reply = RigRefusal(503, sentence);
    reply.retryAfterSeconds = 2;
    return reply;
  }
  const RigFrequency frequency = ReadRigFrequency(state.frequencyHz.value_or(0));
  if (!frequency.inModel) {
    return RigRefusal(409, named + " is on " + RigMhzText(frequency.hz) +
                               " MHz, outside the 2 to 50 MHz of the predictions");
  }
  asked->second = frequency.freqText;
  return std::nullopt;
}

}  // namespace wavco
