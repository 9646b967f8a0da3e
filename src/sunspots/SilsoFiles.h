#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace wavco {

// A month of a full year.
struct CalendarMonth {
  int year = 0;
  int month = 0;  // 1-12

  // Months counted from year 0, so that consecutive months differ by one.
  int Ordinal() const { return year * 12 + (month - 1); }
  static CalendarMonth FromOrdinal(int ordinal) { return {ordinal / 12, ordinal % 12 + 1}; }
  friend auto operator<=>(const CalendarMonth&, const CalendarMonth&) = default;
};

// "2026-04".
std::string MonthText(CalendarMonth month);

// Where the number of a month of a refreshed sunspot table comes from.
enum class SunspotOrigin {
  Observed,  // SILSO's 13-month smoothed series
  Forecast,  // SILSO's 12-month forecast of the smoothed number
  OldTable,  // the table being refreshed, for a month the files do not give
};

// One month's smoothed sunspot number, rounded to a whole number as the table stores it.
struct SunspotMonthValue {
  CalendarMonth month;
  int sunspotNumber = 0;  // 0-999, the three characters of a table record
  SunspotOrigin origin = SunspotOrigin::Observed;
  bool provisional = false;  // an observed value SILSO still flags as provisional
};

// The two files SILSO publishes, told apart by their first data line.
enum class SilsoFileKind {
  Smoothed,  // SN_ms_tot_V2.0.csv: "2026;04;2026.286;  88.6; 15.0; 1345;0"
  Forecast,  // KFprediCM.txt: "2026 05  2026.375 :   94.9     0"
  Unknown,
};
SilsoFileKind DetectSilsoFile(std::string_view bytes);

// The months of SN_ms_tot_V2.0.csv that have a smoothed number, in order. Lines starting with
// '#' and blank lines are skipped. Each data line is year;month;decimal date;smoothed number
// and optionally standard deviation;observations;definitive flag (0 marks a provisional
// value); -1 stands for a month without a smoothed number yet (the first and the last six of
// the series). The months must follow one another without a gap, and the smoothed numbers
// must form one run. The numbers are rounded half away from zero from their decimal text.
// A damaged file throws FatalError "FILE line N: what is wrong"; fileName is used only in it.
std::vector<SunspotMonthValue> ParseSmoothedSeries(std::string_view bytes,
                                                   const std::string& fileName);

// The months of KFprediCM.txt, in order: "year month decimal-date : value uncertainty", the
// months following one another. Comment and blank lines and the errors as above.
std::vector<SunspotMonthValue> ParseSunspotForecast(std::string_view bytes,
                                                    const std::string& fileName);

}  // namespace wavco
