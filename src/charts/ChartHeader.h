#pragma once

#include <string_view>

#include "model/PredictionSettings.h"

namespace wavco {

class ChartWriter;

// Columns of the right half of the chart headers.
inline constexpr int HeaderRightColumn = 43;
inline constexpr int HeaderSsnColumn = 58;

// The framed title both charts open with: 72 "=", the title at column 24, 72 "=", each line
// ended.
void WriteTitleLines(ChartWriter& out, std::string_view title);

// "Date: 27 JUL 1988    JULIAN day: 209", then "Flux:" at column 43 and "SSN:" at column 58,
// each number in its plain form and one blank; the line is ended.
void WriteDateLine(ChartWriter& out, const PredictionSettings& settings);

}  // namespace wavco
