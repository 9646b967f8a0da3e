#pragma once

#include <optional>
#include <string_view>

namespace wavco {

class Console;

enum class CoordinateKind { Latitude, Longitude };

// A latitude or longitude typed at a point-to-point prompt: a number and a hemisphere letter,
// which is always dropped; "S"/"s" (latitude) or "E"/"e" (longitude) make the value negative.
// Degrees, north and west positive. No value when the entry is rejected; only the range
// message of CheckNumber can appear on the console.
std::optional<float> ParseCoordinateEntry(Console& console, std::string_view text,
                                          CoordinateKind kind);

}  // namespace wavco
