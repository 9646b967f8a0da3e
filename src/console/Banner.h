#pragma once

#include <string_view>

#include "console/Console.h"

namespace wavco {

// The product title and distribution-terms lines of the framed screens, each starting with the
// frame's "*" and ending before column 75.
inline constexpr std::string_view ProductTitleLine =
    "*            WAVCOPRE  -  HF RADIO PROPAGATION PREDICTION";
inline constexpr std::string_view DistributionTermsLine =
    "*     FREE SOFTWARE: COPY AND SHARE IT FREELY, BUT DO NOT SELL IT";

// Row 1 of a frame, or any full rule: 71 "*" from column 5.
void FrameRule(Console& console);
// A framed row: the text from column 5, the closing "*" at column 75.
void FramedRow(Console& console, std::string_view text);
// Ends a framed row whose text the caller printed after Tab(5).
void EndFramedRow(Console& console);
// Rows 1 to 7: the rule, the title, the distribution terms and the closing rule.
void DrawBanner(Console& console);

}  // namespace wavco
