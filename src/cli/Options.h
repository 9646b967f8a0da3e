#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

#include "cli/Output.h"

namespace wavco {

// The options every command of wavco takes, as typed; checked by the functions below when the
// command runs, so that every mistake gets the same kind of report.
struct CommonOptions {
  std::string data;  // the directory of the data files and WAVCOPRE.CFG; "" is the current one
  std::string from;  // the transmitter end; "" is the configuration's home
  std::string date;  // YYYY-MM-DD; "" is today (UTC)
  std::string time;  // HH:MM or HHMM; "" is now (UTC)
  std::string ssn;
  std::string flux;
  std::string freq = "14.1";
  std::string format = "text";
};

// Adds --data, --from, --date, --time, --ssn, --flux, --freq and --format to a command.
void AddCommonOptions(CLI::App& command, CommonOptions& options);

struct CalendarDate {
  int year = 0;  // the full year, 1969 to 2068
  int month = 0;
  int day = 0;
};

struct ClockTime {
  int hour = 0;
  int minute = 0;
};

// The years a date can have: those the classic program's two-digit date entry reaches (69 is
// 1969, 68 is 2068), the years for which its sunspot table's two-digit keys mean one month.
inline constexpr int FirstYear = 1969;
inline constexpr int LastYear = 2068;

// Each throws UsageError naming the option and what it takes.
CalendarDate ParseDate(std::string_view text);  // YYYY-MM-DD, a day of the model's calendar
ClockTime ParseTime(std::string_view text);     // HH:MM, H:MM or HHMM; 00:00 to 23:59
// The values as the classic program's commands take them: the sunspot number 0-300 and the
// flux 64-362 as typed, the frequency 2-50 MHz cut (not rounded) to whole kHz.
float ParseSunspotNumber(std::string_view text);
float ParseFlux(std::string_view text);
float ParseFrequency(std::string_view text);
OutputFormat ParseFormat(std::string_view text);

// Makes every named option of the program and its commands that takes a value refuse an empty
// one, before any other check of it: a script's unset variable must not stand for the default.
void RefuseEmptyValues(CLI::App& app);

// The report of a mistake CLI11 found in the arguments, in the words of the program's own
// reports: "--jobs: \"1e2\" is not a whole number from 1 to 1024", "--date is given 2 times".
std::string UsageMessage(const CLI::ParseError& error);

}  // namespace wavco
