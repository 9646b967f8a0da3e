#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/SettingRanges.h"
#include "questions/OutputFormat.h"

namespace wavco {

// The frequency a question is asked for when none is given, in MHz as typed.
inline constexpr std::string_view DefaultFrequencyText = "14.1";

// The options every command of wavco takes, as typed; checked by the functions below when the
// command runs, so that every mistake gets the same kind of report.
struct CommonOptions {
  std::string data;  // the directory of the data files and WAVCOPRE.CFG; "" is the current one
  std::string from;  // the transmitter end; "" is the configuration's home
  std::string date;  // YYYY-MM-DD; "" is today (UTC)
  std::string time;  // HH:MM or HHMM; "" is now (UTC)
  std::string ssn;
  std::string flux;
  std::string freq = std::string(DefaultFrequencyText);
  std::string format = DefaultFormatName;

  bool operator==(const CommonOptions&) const = default;
};

struct CalendarDate {
  int year = 0;  // the full year, 1969 to 2068
  int month = 0;
  int day = 0;
};

struct ClockTime {
  int hour = 0;
  int minute = 0;
};

// Each throws UsageError naming the option and what it takes.
CalendarDate ParseDate(std::string_view text);  // YYYY-MM-DD, a day of the model's calendar
ClockTime ParseTime(std::string_view text);     // HH:MM, H:MM or HHMM; 00:00 to 23:59
// The sunspot number 0-300 and the flux 64-362 as the classic program's commands take them;
// the frequency 2-50 MHz cut (not rounded) to whole kHz on the digits typed, so that 7.1 is
// 7.100 MHz and 14.07 is 14.070 (the classic program cuts the stored value: 14.069).
float ParseSunspotNumber(std::string_view text);
float ParseFlux(std::string_view text);
float ParseFrequency(std::string_view text);
OutputFormat ParseFormat(std::string_view text);
// A whole number of digits within the range: "--jobs: \"1e2\" is not a whole number from 1 to
// 1024" otherwise.
int ParseWholeNumber(std::string_view text, const std::string& option, SettingRange range);

// The date after a date of the model's calendar; none after the last day of LastYear.
std::optional<CalendarDate> DayAfter(const CalendarDate& date);

}  // namespace wavco
