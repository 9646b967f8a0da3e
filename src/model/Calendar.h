#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/Numbers.h"

namespace wavco {

// The twelve month abbreviations, three characters each; month m starts at position 3m - 2
// (counting from 1).
inline constexpr std::string_view MonthNames = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// The calendar of one year. Both tables are indexed by month 1 to 12; element 0 is unused and 0.
struct CalendarTables {
  std::array<Stored, 13> daysInMonth{};      // 31, 28 + leap, 31, 30, ...
  std::array<Stored, 13> daysBeforeMonth{};  // days of the year before the 1st of the month
  Stored leap = 0;                           // 1 when the year is divisible by 4, else 0
};

// The calendar tables of a year. year: as stored in the settings, two digits (88) or four
// (1988); only its remainder modulo 4 matters, and 1900 is divisible by 4, so both forms give
// the same tables (a century year that is not a leap year is treated as one). Any value is
// accepted: the leap flag is 1 exactly when year - 4 * floor(year / 4) is 0.
CalendarTables BuildCalendarTables(Stored year);

// The days of a month 1-12 in the calendar; 0 for any other month (0, 13, a NaN), so that no
// day passes a check against it.
Stored DaysInMonth(const CalendarTables& calendar, Stored month);

// The day number within the year (1 = 1 January) of a day of a month 1-12: the day plus the
// days before the month. A month outside 1-12 counts no days before it. A fractional month
// counts as its whole part.
Stored DayOfYear(const CalendarTables& calendar, Stored month, Stored day);

// The three-letter abbreviation of a month, "JAN" for 1 to "DEC" for 12: the three characters of
// MonthNames from position 3m - 2, rounded to the nearest whole number (halves to even). Like
// every part of a text it never fails: a start beyond the text (month 13 and above) or before it
// (month 0 and below), or a NaN month, gives the empty text; a start near the end gives the
// characters that exist.
std::string MonthAbbreviation(Stored month);

}  // namespace wavco
