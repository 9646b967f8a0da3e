#pragma once

// The pieces of the text output that wavco sunspots and sunspots import share.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sunspots/SilsoFiles.h"

namespace wavco {

// "3 months", "1 month".
std::string Plural(std::size_t count, const std::string& one, const std::string& many);

// "FILE: 99 months, 2019-07 to 2027-09", or "FILE: no month".
std::string CoverageLine(const std::string& file, std::size_t count,
                         std::optional<CalendarMonth> first, std::optional<CalendarMonth> last);

// Months as runs of consecutive ones: "2019-07 to 2027-09, 2028-01".
std::vector<std::string> MonthRuns(std::vector<CalendarMonth> months);

// Items joined by ", " in lines of at most 80 characters, each line after the first indented
// like the first's text after its label.
void WriteWrapped(std::ostream& out, const std::string& label,
                  const std::vector<std::string>& items);

}  // namespace wavco
