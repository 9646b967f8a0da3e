#include "rig/RigReply.h"

#include <array>
#include <charconv>

namespace wavco {

namespace {

// Hamlib's RIG_E* codes 0 to 20 (4.5), in the words of its rigerror().
constexpr std::array<std::string_view, 21> HamlibErrors = {
    "Command completed successfully",
    "Invalid parameter",
    "Invalid configuration",
    "Memory shortage",
    "Feature not implemented",
    "Communication timed out",
    "IO error",
    "Internal Hamlib error",
    "Protocol error",
    "Command rejected by the rig",
    "Command performed, but arg truncated, result not guaranteed",
    "Feature not available",
    "Target VFO unaccessible",
    "Communication bus error",
    "Communication bus collision",
    "NULL RIG handle or invalid pointer parameter",
    "Invalid VFO",
    "Argument out of domain of func",
    "Function deprecated",
    "Security error password not provided or crypto failure",
    "Rig is not powered on",
};

constexpr std::int64_t HighestHz = 1'000'000'000'000;  // 1 THz: past every rig Hamlib knows
constexpr std::size_t QuotedLength = 40;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

RigReply Garbage(std::string_view line) {
  RigReply reply;
  if (line.empty()) {
    reply.reason = "rigctld answered an empty line to get_freq";
    return reply;
  }
  std::string quoted;
  for (char c : line.substr(0, QuotedLength)) {
    const auto byte = static_cast<unsigned char>(c);
    quoted += byte < 0x20 || byte >= 0x7f ? '?' : c;
  }
  if (line.size() > QuotedLength) quoted += "...";
  reply.reason = "rigctld answered \"" + quoted + "\" to get_freq, not a frequency";
  return reply;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string HamlibErrorText(int code) {
  const int magnitude = code < 0 ? -code : code;
  if (magnitude < static_cast<int>(HamlibErrors.size())) {
    return std::string(HamlibErrors[static_cast<std::size_t>(magnitude)]);
  }
  return "error " + std::to_string(code);
}

RigReply ParseFrequencyReply(std::string_view line) {
  const std::string_view text = Trimmed(line);
  constexpr std::string_view Report = "RPRT ";
  if (text.starts_with(Report)) {
    const std::string_view number = text.substr(Report.size());
    int code = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), code);
    if (error != std::errc() || end != number.data() + number.size() || code >= 0) {
      return Garbage(line);
    }
    RigReply reply;
    reply.kind = RigReply::Kind::RigError;
    reply.errorCode = code;
    reply.reason = "rigctld cannot read the rig's frequency: " + HamlibErrorText(code) +
                   " (Hamlib error " + std::to_string(code) + ")";
    return reply;
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (!AllDigits(whole) || (point != std::string_view::npos && !AllDigits(fraction))) {
    return Garbage(line);
  }
  std::int64_t hz = 0;
  const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), hz);
  if (error != std::errc() || end != whole.data() + whole.size() || hz > HighestHz) {
    return Garbage(line);
  }
  RigReply reply;
  reply.kind = RigReply::Kind::Frequency;
  reply.frequencyHz = hz;
  return reply;
}

}  // namespace wavco
