#pragma once

namespace wavco {

class Console;

// One hour's row of the diurnal chart, ended: the LUF and MUF (MHz, one decimal), the hour, "|"
// at the scale's 0 MHz column and the usable band on the 0-30 MHz scale, on the screen and,
// when hardcopy is set, then on the printer. The band is, in this order of tests:
// - "<<< NO BANDS OPEN >>>" from column 34 when the MUF is below the LUF;
// - a single "+" at the column of the MUF when both round to the same whole MHz;
// - otherwise "*" from the LUF's column to the MUF's, both rounded (halves to even); a MUF above
//   30 is drawn to 30, and the printed row then shows 30.0 where the screen shows the true MUF.
// The screen row takes columns 1-9 for the numbers and puts the hour from column 11; the
// printed row takes columns 1-10 and puts the hour from column 12.
void DrawChartRow(Console& console, bool hardcopy, float lufMhz, float mufMhz, float hourUtc);

}  // namespace wavco
