// Plain lines: one place a line in any form the command line takes, optionally after a label
// and a tab; # starts a comment, blank lines are passed over.

#include "stations/StationParsers.h"

namespace wavco {

namespace {

constexpr std::size_t LongestPlainLine = 4096;

}  // namespace

void ParsePlainLines(StationInput& input) {
  std::string line;
  bool first = true;
  while (!input.AtEnd()) {
    const std::size_t number = input.Line();
    const bool longer = input.TakeLine(line, LongestPlainLine);
    std::string_view content = line;
    if (first && content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    first = false;
    content = content.substr(0, content.find('#'));
    const std::size_t tab = content.find('\t');
    std::string_view label;
    std::string_view place = content;
    if (tab != std::string_view::npos) {
      label = content.substr(0, tab);
      place = content.substr(tab + 1);
    }
    place = TrimBlanks(place);
    if (longer) {
      input.Refuse(number, CleanLabel(label),
                   "the line is longer than " + std::to_string(LongestPlainLine) + " bytes");
      continue;
    }
    if (place.empty()) {
      if (!TrimBlanks(label).empty()) input.Refuse(number, CleanLabel(label), "no place");
      continue;
    }
    StationRecord station;
    station.line = number;
    station.label = CleanLabel(label);
    if (place.size() > LongestStationField) {
      station.problem =
          "the place is longer than " + std::to_string(LongestStationField) + " characters";
    } else {
      station.form = StationPlaceForm::Text;
      station.place = std::string(place);
    }
    input.Add(std::move(station));
  }
}

}  // namespace wavco
