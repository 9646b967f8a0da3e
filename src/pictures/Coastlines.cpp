#include "pictures/Coastlines.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace wavco {

// The bytes of data/coastlines.txt, compiled in by EmbedText.cmake.
extern const std::string_view CoastlineText;

namespace {

bool ReadNumber(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

GeoPoint ReadPoint(std::string_view field, int lineNumber) {
  const auto comma = field.find(',');
  GeoPoint point;
  if (comma == std::string_view::npos || !ReadNumber(field.substr(0, comma), point.longitudeDeg) ||
      !ReadNumber(field.substr(comma + 1), point.latitudeDeg) || point.longitudeDeg < -180 ||
      point.longitudeDeg > 180 || point.latitudeDeg < -90 || point.latitudeDeg > 90) {
    throw std::invalid_argument("coastlines line " + std::to_string(lineNumber) + ": bad point \"" +
                                std::string(field) + "\"");
  }
  return point;
}

}  // namespace

std::vector<Coastline> ParseCoastlines(std::string_view text) {
  std::vector<Coastline> coastlines;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    Coastline coastline;
    while (!line.empty()) {
      const auto blank = line.find(' ');
      const std::string_view field = line.substr(0, blank);
      line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
      if (!field.empty()) coastline.push_back(ReadPoint(field, lineNumber));
    }
    if (coastline.size() >= 2) coastlines.push_back(std::move(coastline));
  }
  return coastlines;
}

const std::vector<Coastline>& BuiltInCoastlines() {
  static const std::vector<Coastline> coastlines = ParseCoastlines(CoastlineText);
  return coastlines;
}

}  // namespace wavco
