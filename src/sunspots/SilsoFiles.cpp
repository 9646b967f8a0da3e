#include "sunspots/SilsoFiles.h"

#include <optional>

#include "platform/FatalError.h"
#include "text/Text.h"

namespace wavco {

namespace {

// The largest number a table record holds in its last three characters.
constexpr int LargestTableNumber = 999;

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto at = text.find(separator);
    fields.push_back(Trimmed(text.substr(0, at)));
    if (at == std::string_view::npos) return fields;
    text.remove_prefix(at + 1);
  }
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (;;) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return words;
    text.remove_prefix(first);
    const auto end = text.find_first_of(" \t");
    words.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return words;
    text.remove_prefix(end);
  }
}

// The data lines of a file with their numbers from 1: comment lines ('#') and blank lines
// left out, CR LF accepted, a UTF-8 byte order mark at the start ignored.
struct DataLine {
  int number;
  std::string_view text;
};

std::vector<DataLine> DataLines(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::vector<DataLine> lines;
  int number = 0;
  while (!bytes.empty()) {
    ++number;
    const auto end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    lines.push_back({number, line});
  }
  return lines;
}

class LineError {
 public:
  LineError(const std::string& fileName, int line) : fileName_(fileName), line_(line) {}
  [[noreturn]] void operator()(const std::string& what) const {
    throw FatalError(fileName_ + " line " + std::to_string(line_) + ": " + what);
  }

 private:
  const std::string& fileName_;
  int line_;
};

std::optional<int> WholeNumber(std::string_view text, int largest) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > largest) return std::nullopt;
  return value;
}

// A published decimal such as "88.6" or "-1.0", read exactly from its digits.
struct PublishedDecimal {
  bool negative = false;
  long long whole = 0;
  int firstDecimal = 0;      // the digit after the point, 0 when there is none
  bool fractionZero = true;  // no digit after the point is other than 0

  bool IsMinusOne() const { return negative && whole == 1 && fractionZero; }
  // Rounded half away from zero, as the shipped table was rounded; for values not below 0.
  long long Rounded() const { return whole + (firstDecimal >= 5 ? 1 : 0); }
};

std::optional<PublishedDecimal> ParseDecimal(std::string_view text) {
  PublishedDecimal value;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    value.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if ((whole.empty() && fraction.empty()) || whole.size() > 12) return std::nullopt;
  for (const char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    value.whole = value.whole * 10 + (c - '0');
  }
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    const char c = fraction[i];
    if (c < '0' || c > '9') return std::nullopt;
    if (i == 0) value.firstDecimal = c - '0';
    if (c != '0') value.fractionZero = false;
  }
  if (value.negative && value.whole == 0 && value.fractionZero) value.negative = false;
  return value;
}

CalendarMonth ParseMonth(std::string_view yearText, std::string_view monthText,
                         const LineError& fail) {
  const std::optional<int> year = WholeNumber(yearText, 9999);
  if (!year || *year == 0) fail("the year '" + std::string(yearText) + "' is not a year");
  const std::optional<int> month = WholeNumber(monthText, 12);
  if (!month || *month == 0) fail("the month '" + std::string(monthText) + "' is not 1 to 12");
  return {*year, *month};
}

int TableNumber(const PublishedDecimal& value, std::string_view text, const LineError& fail) {
  if (value.negative) fail("the sunspot number " + std::string(text) + " is negative");
  const long long rounded = value.Rounded();
  if (rounded > LargestTableNumber) {
    fail("the sunspot number " + std::string(text) + " does not fit the table's three digits");
  }
  return static_cast<int>(rounded);
}

// Checks that the months of a file follow one another.
class MonthSequence {
 public:
  void Next(CalendarMonth month, const LineError& fail) {
    if (previous_ && month.Ordinal() != previous_->Ordinal() + 1) {
      fail(MonthText(month) + " does not follow " + MonthText(*previous_));
    }
    previous_ = month;
  }

 private:
  std::optional<CalendarMonth> previous_;
};

}  // namespace

std::string MonthText(CalendarMonth month) {
  std::string year = std::to_string(month.year);
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return year + (month.month < 10 ? "-0" : "-") + std::to_string(month.month);
}

SilsoFileKind DetectSilsoFile(std::string_view bytes) {
  const std::vector<DataLine> lines = DataLines(bytes);
  if (lines.empty()) return SilsoFileKind::Unknown;
  const std::string_view first = lines.front().text;
  if (first.find(';') != std::string_view::npos) return SilsoFileKind::Smoothed;
  if (first.find(':') != std::string_view::npos) return SilsoFileKind::Forecast;
  return SilsoFileKind::Unknown;
}

std::vector<SunspotMonthValue> ParseSmoothedSeries(std::string_view bytes,
                                                   const std::string& fileName) {
  // The smoothed numbers form one run: months without one may come before it (the start of
  // the series) and after it (the last six months, whose window is not complete yet).
  enum class Run { Before, Inside, After };
  Run run = Run::Before;
  MonthSequence sequence;
  std::vector<SunspotMonthValue> months;
  for (const DataLine& line : DataLines(bytes)) {
    const LineError fail(fileName, line.number);
    const std::vector<std::string_view> fields = Split(line.text, ';');
    if (fields.size() < 4) {
      fail("expected year;month;decimal date;smoothed number;... separated by ';'");
    }
    const CalendarMonth month = ParseMonth(fields[0], fields[1], fail);
    sequence.Next(month, fail);
    const std::optional<PublishedDecimal> value = ParseDecimal(fields[3]);
    if (!value) fail("the smoothed number '" + std::string(fields[3]) + "' is not a number");
    if (value->IsMinusOne()) {
      if (run == Run::Inside) run = Run::After;
      continue;
    }
    if (run == Run::After) {
      fail("a smoothed number for " + MonthText(month) + " after months without one");
    }
    run = Run::Inside;
    bool provisional = false;
    if (fields.size() >= 7) {
      if (fields[6] != "0" && fields[6] != "1") {
        fail("the definitive flag '" + std::string(fields[6]) + "' is not 0 or 1");
      }
      provisional = fields[6] == "0";
    }
    months.push_back(
        {month, TableNumber(*value, fields[3], fail), SunspotOrigin::Observed, provisional});
  }
  if (months.empty()) throw FatalError(fileName + ": no month has a smoothed sunspot number");
  return months;
}

std::vector<SunspotMonthValue> ParseSunspotForecast(std::string_view bytes,
                                                    const std::string& fileName) {
  MonthSequence sequence;
  std::vector<SunspotMonthValue> months;
  for (const DataLine& line : DataLines(bytes)) {
    const LineError fail(fileName, line.number);
    const auto colon = line.text.find(':');
    const std::vector<std::string_view> dates = Words(line.text.substr(0, colon));
    const std::vector<std::string_view> values = colon == std::string_view::npos
                                                     ? std::vector<std::string_view>()
                                                     : Words(line.text.substr(colon + 1));
    if (dates.size() < 2 || values.empty()) {
      fail("expected 'year month decimal-date : predicted-number uncertainty'");
    }
    const CalendarMonth month = ParseMonth(dates[0], dates[1], fail);
    sequence.Next(month, fail);
    const std::optional<PublishedDecimal> value = ParseDecimal(values[0]);
    if (!value) fail("the predicted number '" + std::string(values[0]) + "' is not a number");
    months.push_back({month, TableNumber(*value, values[0], fail), SunspotOrigin::Forecast});
  }
  if (months.empty()) throw FatalError(fileName + ": no forecast month");
  return months;
}

}  // namespace wavco
