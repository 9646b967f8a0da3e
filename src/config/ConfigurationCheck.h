#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ByteSource.h"

namespace wavco {

// Whether a configuration file holds what the installer writes, for a reader that serves it to
// others: every one of the 16 fields printable text (no control character) no longer than a
// field holds, and the four coordinates numbers in their ranges (latitudes -90 to 90,
// longitudes -180 to 180). The classic programs take any 16 fields, as they always have; this
// check is for `wavco serve`, which would otherwise serve whatever file stands in the
// configuration's place (a link to a system file) as the station's call sign and home.
//
// The reason a file is not a configuration, naming the field by its number and meaning but
// never quoting it (the file may hold secrets); nothing for a sound one. A file that ends
// before its 16 fields gives the reason too.
std::optional<std::string> ConfigurationFault(ByteSource& source);
std::optional<std::string> ConfigurationFault(std::string_view bytes);

// Whether the whole text is a decimal number as the installer writes one: a sign, digits with
// a point ("29", "-33.5", ".5") and an exponent with E or D ("5.000000074505806E-002").
bool IsNumberText(std::string_view text);

}  // namespace wavco
