#pragma once

// Building and writing the JSON documents; only the units that do include this header.

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "questions/Json.h"
#include "questions/Places.h"

namespace wavco {

struct Prediction;

// A float as a JSON number; WriteJson writes it with the shortest digits that read back as the
// same float ("64", not "64.0"). Not finite, it is written as null, as JSON has no such numbers.
Json JsonNumber(float value);

// A place as JSON: name, table, latitude_deg, longitude_deg (east positive), locator.
Json PlaceJson(const Place& place);

// The JSON document, indented by two blanks, and a line end; every number that is not an integer
// of the document is written in its shortest digits (ShortestText).
void WriteJson(std::ostream& out, const Json& document);
// The same document on one line without blanks and without a line end, for message payloads.
std::string CompactJsonText(const Json& document);

// The settings of a prediction as JSON: date, time_utc, day_of_year, sunspot_number,
// solar_flux, sunspot_source, frequency_mhz.
Json SettingsJson(const Prediction& prediction);

}  // namespace wavco
