/*
 * Turns the text of command line options into checked values: dates, times, decimal settings,
 * whole numbers and the output format. Each parser tests the form of the text before it converts
 * anything, then the range, and throws UsageError naming the option when either fails, so a caller
 * gets a usable value or none. The decimal settings share DecimalValue for the form and InRange
 * for the limits. DayAfter stands apart: it steps a date already parsed.
 */
#include "questions/Options.h"

#include <cmath>
#include <vector>

#include "model/Calendar.h"
#include "questions/Output.h"
#include "questions/Parameters.h"
#include "questions/UsageError.h"
#include "text/NumberText.h"
#include "text/Text.h"

namespace wavco {

namespace {

// Empty text counts as no digits, so a missing part of a date or time is refused.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Checks nothing itself: callers pass text that AllDigits has accepted, at most nine digits long,
// so that the value fits an int.
int DigitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

// A decimal number: an optional sign, digits with at most one point, an optional exponent.
// Its value is read by the same reader as the classic program's entries.
float DecimalValue(std::string_view text, const std::string& option) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A sign or a point alone, such as "+" or ".", has no digit and is refused.
  bool good = digits > 0;
  if (good && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // An "e" needs at least one digit after it: "7e" and "7e+" fail here.
    good = i > exponentStart;
  }
  // Anything left over refuses the whole text: in "1.2.3" the scan stops at the second point, with
  // i at 3 of 5.
  if (!good || i != text.size()) {
    throw UsageError(option + ": \"" + std::string(text) + "\" is not a number");
  }
  return NumberValue(text);
}

// Both limits are allowed. NaN needs its own test because every comparison with it is false. The
// message quotes the text as typed, not the float read from it.
float InRange(float value, std::string_view text, const std::string& option, SettingRange range,
              const std::string& unit) {
  if (value < range.lowest || value > range.highest || std::isnan(value)) {
    throw UsageError(option + ": " + std::string(text) + " is outside " +
                     ShortestText(range.lowest) + " to " + ShortestText(range.highest) + unit);
  }
  return value;
}

}  // namespace

CalendarDate ParseDate(std::string_view text) {
  const std::string option = "--date";
  // The length comes first: it makes the fixed positions and substr calls below valid.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AllDigits(text.substr(0, 4)) ||
      !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2))) {
    throw UsageError(option + ": \"" + std::string(text) + "\" is not a date YYYY-MM-DD");
  }
  CalendarDate date{DigitsValue(text.substr(0, 4)), DigitsValue(text.substr(5, 2)),
                    DigitsValue(text.substr(8, 2))};
  if (date.year < FirstYear || date.year > LastYear) {
    throw UsageError(option + ": the year " + std::to_string(date.year) + " is outside " +
                     std::to_string(FirstYear) + " to " + std::to_string(LastYear));
  }
  if (date.month < 1 || date.month > 12) {
    throw UsageError(option + ": \"" + std::string(text) + "\" has no month " +
                     std::to_string(date.month));
  }
  // The length of a month depends on the year, so the year and month must be known good before the
  // day is tested. April 31 passes the form and fails here.
  const CalendarTables calendar = BuildCalendarTables(static_cast<float>(date.year));
  if (date.day < 1 ||
      static_cast<float>(date.day) > DaysInMonth(calendar, static_cast<float>(date.month))) {
    throw UsageError(option + ": \"" + std::string(text) + "\" has no day " +
                     std::to_string(date.day));
  }
  return date;
}

ClockTime ParseTime(std::string_view text) {
  const std::string option = "--time";
  std::string_view hour;
  std::string_view minute;
  const std::size_t colon = text.find(':');
  // The colon is looked for before the length, since "7:05" also has four characters. It gives 7
  // and 05, as "0705" does; "705" fits neither form, leaves both parts empty and is refused below.
  if (colon != std::string_view::npos) {
    hour = text.substr(0, colon);
    minute = text.substr(colon + 1);
  } else if (text.size() == 4) {
    hour = text.substr(0, 2);
    minute = text.substr(2);
  }
  if (hour.empty() || hour.size() > 2 || minute.size() != 2 || !AllDigits(hour) ||
      !AllDigits(minute)) {
    throw UsageError(option + ": \"" + std::string(text) + "\" is not a time HH:MM or HHMM");
  }
  const ClockTime time{DigitsValue(hour), DigitsValue(minute)};
  if (time.hour > 23 || time.minute > 59) {
    throw UsageError(option + ": " + std::string(text) + " is outside 00:00 to 23:59");
  }
  return time;
}

float ParseSunspotNumber(std::string_view text) {
  return InRange(DecimalValue(text, "--ssn"), text, "--ssn", SunspotNumberRange, "");
}

float ParseFlux(std::string_view text) {
  return InRange(DecimalValue(text, "--flux"), text, "--flux", SolarFluxRange, "");
}

float ParseFrequency(std::string_view text) {
  const std::string option = "--freq";
  // Called for its checks alone; the value returned is built from the digits below.
  InRange(DecimalValue(text, option), text, option, FrequencyRangeMhz, " MHz");
  // The whole kilohertz of the decimal text itself: its digits to the third after the point,
  // the exponent moving the point, so that 7.1 is 7100 kHz where its nearest float, a little
  // below 7.1, would be cut to 7099. DecimalValue has checked the form.
  std::string digits;
  // -1 means no point seen yet; without one, the point is put after the last digit.
  long long point = -1;  // digits before the point
  std::size_t i = text[0] == '+' ? 1 : 0;
  for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      point = static_cast<long long>(digits.size());
    } else {
      digits += text[i];
    }
  }
  if (point < 0) point = static_cast<long long>(digits.size());
  // Here i is at the "e". For "1.41e1" the digits are 141 and the point moves from 1 to 2, which
  // makes 14100 kHz.
  if (i < text.size()) {  // the exponent; a huge one has failed the range already
    point += std::stoll(std::string(text.substr(i + 1)));
  }
  long long khz = 0;
  // Takes the digits before the point and three after it, with zeros where the text has run out:
  // "7.1" gives 7, 1, 0, 0. Later digits are cut, not rounded, so "7.1999" is 7199 kHz.
  for (long long d = 0; d < point + 3; ++d) {
    const char digit = d < static_cast<long long>(digits.size()) ? digits[d] : '0';
    khz = khz * 10 + (digit - '0');
    // Ends the loop before a long run of digits could overflow khz.
    if (khz > 1000 * static_cast<long long>(FrequencyRangeMhz.highest)) break;
  }
  // The kilohertz cut from a text just below the lowest frequency that reads as it.
  const Stored mhz = Store(static_cast<Extended>(khz) / 1000);
  return InRange(mhz, text, option, FrequencyRangeMhz, " MHz");
}

// Carries into the next month and year as needed. The day after December 31 of LastYear has no
// value, so a caller must test the result.
std::optional<CalendarDate> DayAfter(const CalendarDate& date) {
  const CalendarTables calendar = BuildCalendarTables(static_cast<float>(date.year));
  CalendarDate next{date.year, date.month, date.day + 1};
  if (static_cast<float>(next.day) > DaysInMonth(calendar, static_cast<float>(date.month))) {
    next.day = 1;
    if (++next.month > 12) {
      next.month = 1;
      ++next.year;
    }
  }
  if (next.year > LastYear) return std::nullopt;
  return next;
}

// The names passed over are kept for the error message, which lists the choices.
OutputFormat ParseFormat(std::string_view text) {
  std::vector<std::string> names;
  for (const auto& [name, format] : OutputFormatNames) {
    if (text == name) return format;
    names.emplace_back(name);
  }
  throw UsageError("--format: \"" + std::string(text) + "\" is not " + AlternativesText(names));
}

int ParseWholeNumber(std::string_view text, const std::string& option, SettingRange range) {
  // Nine digits at most, since ten could overflow an int. A sign is not a digit, so "+5" is
  // refused. Text of the wrong form gets the value 0 but is rejected by the digits flag, even
  // where 0 is in range.
  const bool digits = !text.empty() && text.size() <= 9 && AllDigits(text);
  const int value = digits ? DigitsValue(text) : 0;
  if (!digits || static_cast<float>(value) < range.lowest ||
      static_cast<float>(value) > range.highest) {
    throw UsageError(option + ": \"" + std::string(text) + "\" is not a whole number from " +
                     ShortestText(range.lowest) + " to " + ShortestText(range.highest));
  }
  return value;
}

}  // namespace wavco
