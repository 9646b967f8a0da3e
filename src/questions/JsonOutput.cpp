/*
 * Builds the JSON parts that the answers share and turns documents into text. WriteJson and
 * CompactJsonText both go through ShortestJsonText, which lets the library write the document and
 * then copies that text, replacing only the floats. They differ just in the indent and the line
 * end.
 */
#include "questions/JsonOutput.h"

#include <cstdlib>

#include "questions/Output.h"
#include "questions/Prediction.h"

namespace wavco {

Json JsonNumber(float value) { return value; }

// The longitude and the locator both come from EastLongitude, so they can't disagree about the
// sign.
Json PlaceJson(const Place& place) {
  return {{"name", DisplayName(place.name)},
          {"table", SourceLabel(place)},
          {"latitude_deg", JsonNumber(place.location.latitude)},
          {"longitude_deg", JsonNumber(EastLongitude(place))},
          {"locator", LocatorOf(place.location.latitude, EastLongitude(place))}};
}

namespace {

std::string ShortestJsonText(const Json& document, int indent) {
  // A typed text that is not UTF-8 (a query echoed back) gets replacement characters.
  const std::string text = document.dump(indent, ' ', false, Json::error_handler_t::replace);
  // The writer's float digits always read back as the same float but are not always the
  // shortest that do (2.3500001e+09 for 2.35e+09), so each float is written again from them.
  std::string shortest;
  shortest.reserve(text.size());
  // Digits inside a string are text and must stay as they are: a name such as "2.50" may not
  // become "2.5".
  bool inString = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      shortest += c;
      if (c == '\\' && i + 1 < text.size()) {
        shortest += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      ++i;
    } else if (c == '"') {
      inString = true;
      shortest += c;
      ++i;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      // A JSON number is followed by a comma, a bracket, a line end or nothing, so the run stops
      // before the next value: "64.0," gives the token "64.0", written as "64".
      const std::size_t end = text.find_first_not_of("+-0123456789.eE", i);
      const std::string token = text.substr(i, end - i);
      // Whole numbers keep their digits, since a 32-bit float would turn 16777217 into 16777216.
      if (token.find_first_of(".eE") == std::string::npos) {
        shortest += token;
      } else {
        shortest += ShortestText(std::strtof(token.c_str(), nullptr));
      }
      i = end == std::string::npos ? text.size() : end;
    } else {
      shortest += c;
      ++i;
    }
  }
  return shortest;
}

}  // namespace

void WriteJson(std::ostream& out, const Json& document) {
  out << ShortestJsonText(document, 2) << '\n';
}

std::string CompactJsonText(const Json& document) { return ShortestJsonText(document, -1); }

Json SettingsJson(const Prediction& prediction) {
  const PredictionSettings& settings = prediction.settings;
  return {{"date", DateText(prediction.date)},
          {"time_utc", TimeText(prediction.time)},
          {"day_of_year", JsonNumber(settings.dayOfYear)},
          {"sunspot_number", JsonNumber(settings.sunspotNumber)},
          {"solar_flux", JsonNumber(settings.solarFlux)},
          {"sunspot_source", SunspotSourceName(prediction.sunspotSource)},
          {"frequency_mhz", JsonNumber(settings.frequencyMhz)}};
}

}  // namespace wavco
