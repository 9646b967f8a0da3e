#pragma once

// The lines and fields that the documents of the path questions share: the ends, azimuth and
// distance, and the settings.

#include <ostream>
#include <string>
#include <string_view>

#include "questions/Json.h"
#include "questions/Prediction.h"

namespace wavco {

struct PathDay;

// A place's line of the text forms: the label, its name, coordinates and locator.
std::string PlaceLine(std::string_view label, const Place& place);

// The header lines of a one-path question's text form: the ends, azimuth and distance, settings.
void WritePathHeaderText(std::ostream& out, const PathEnds& ends, const PathDay& day,
                         const Prediction& prediction);
// The same as JSON fields from, to, azimuth_deg, distance_nm, distance_km, settings.
void AddPathHeaderJson(Json& document, const PathEnds& ends, const PathDay& day,
                       const Prediction& prediction);
// Whole kilometres of whole nautical miles (1.852 km each), rounded.
float KilometresOf(float nauticalMiles);

}  // namespace wavco
