#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wavco {

// The longest line that line entry keeps; further typed characters are ignored.
inline constexpr std::size_t LineEntryLimit = 255;

// The first field of an entered line: leading blanks, tabs and line feeds skipped; a field that
// starts with a double quote runs to the next one (or the end) and loses its quotes; otherwise
// it runs to the first comma or the end, blanks at its end kept.
std::string FirstField(std::string_view line);

}  // namespace wavco
