#pragma once

#include <string_view>

#include "console/Console.h"

namespace wavco {

// Asks for a latitude typed as a number and a hemisphere letter ("29N", "33.5s") and returns it
// in degrees, north positive, -90 to 90. Each attempt starts on a new row with the prompt and
// "? "; an empty entry, a missing or wrong letter (E or W included) or a value beyond 90 is
// asked again, without a message.
float EnterLatitude(Console& console, std::string_view prompt);

// The same for a longitude ("98W", "70.25E"): degrees, WEST positive, -180 to 180; N and S are
// asked again like any other wrong letter.
float EnterLongitude(Console& console, std::string_view prompt);

}  // namespace wavco
