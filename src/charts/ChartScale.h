#pragma once

#include <string_view>

namespace wavco {

class ChartWriter;

// The 0 to 30 MHz frequency scale of the diurnal chart. Printed from column 16, 0 MHz stands at
// column 16 and f MHz at column 16 + 2f: "|" every 5 MHz, "." each whole MHz between, "=" each
// half MHz. The closing scale ends in "!" instead of "|".
inline constexpr std::string_view HeaderScale =
    "|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|";
inline constexpr std::string_view ClosingScale =
    "|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=!";
inline constexpr int ScaleColumn0Mhz = 16;
inline constexpr float ScaleTopMhz = 30;

// The column of a whole number of MHz on the scale, 16 + 2 * wholeMhz. Values beyond the top
// are drawn at the top (column 76), so that nothing drawn on the scale leaves the line.
int ScaleColumn(float wholeMhz);

// Column 16 and the scale text; the line is ended.
void WriteScaleLine(ChartWriter& out, std::string_view scale);

// The labels 5, 10, ..., 30, each in plain form and one blank at column 2f + 15, so that the
// digits stand over their scale marks (5 in columns 25-27, 30 in columns 75-78). The line is
// not ended.
void WriteScaleLabels(ChartWriter& out);

}  // namespace wavco
