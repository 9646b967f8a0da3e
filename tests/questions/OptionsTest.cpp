/*
 * Checks the command-line option parsers, first by direct calls and then through whole runs of the
 * program. The direct tests compare parsed values for good text, and for bad text they compare the
 * exact message of the UsageError that the parser throws. The last test passes argument lists to
 * the program and expects the same kind of message on its error stream, with status 2 and nothing
 * on its output. The messages are compared word for word, so a change of wording in a parser has
 * to be repeated here.
 */
#include "questions/Options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "questions/Output.h"
#include "questions/UsageError.h"
#include "support/WavcoRun.h"
#include "text/NumberText.h"

namespace wavco {
namespace {

// Gives the text of the UsageError that parse throws. A parser that accepts bad text yields "no
// error", which then differs from the expected message and fails the test. Any other exception
// type passes through and fails the calling test.
std::string UsageMessage(const std::function<void()>& parse) {
  try {
    parse();
  } catch (const UsageError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ParseDate, DaysOfTheCalendarWithinTheYearsOfTheTwoDigitEntry) {
  // Both ends of the range, 1969 and 2068, are accepted here, and the table below refuses the
  // years just beyond them. 2000 checks that a century year divisible by 400 has its 29 February.
  const CalendarDate date = ParseDate("2026-12-22");
  EXPECT_EQ(date.year, 2026);
  EXPECT_EQ(date.month, 12);
  EXPECT_EQ(date.day, 22);
  EXPECT_EQ(ParseDate("2000-02-29").day, 29);
  EXPECT_EQ(ParseDate("1969-01-01").year, 1969);
  EXPECT_EQ(ParseDate("2068-12-31").year, 2068);

  // The messages separate a wrong form from a day that does not exist. "+026-12-22" has ten
  // characters and its hyphens in place, so only a check that each other character is a digit
  // refuses it; a plain integer conversion would take the sign. Months and days are reported as
  // numbers, so "00" appears as 0.
  const struct {
    const char* text;
    const char* message;
  } errors[] = {
      {"2026-13-01", "--date: \"2026-13-01\" has no month 13"},
      {"2026-00-01", "--date: \"2026-00-01\" has no month 0"},
      {"2027-02-29", "--date: \"2027-02-29\" has no day 29"},
      {"2026-04-31", "--date: \"2026-04-31\" has no day 31"},
      {"2026-01-00", "--date: \"2026-01-00\" has no day 0"},
      {"1968-12-31", "--date: the year 1968 is outside 1969 to 2068"},
      {"2069-01-01", "--date: the year 2069 is outside 1969 to 2068"},
      {"26-12-22", "--date: \"26-12-22\" is not a date YYYY-MM-DD"},
      {"2026-1-22", "--date: \"2026-1-22\" is not a date YYYY-MM-DD"},
      {"2026/12/22", "--date: \"2026/12/22\" is not a date YYYY-MM-DD"},
      {"+026-12-22", "--date: \"+026-12-22\" is not a date YYYY-MM-DD"},
  };
  for (const auto& e : errors) {
    EXPECT_EQ(UsageMessage([&] { ParseDate(e.text); }), e.message);
  }
}

TEST(ParseTime, BothFormsAndTheirRanges) {
  // The hour may have one digit only when a colon follows: "6:05" is accepted, but "605" is among
  // the bad forms below.
  const struct {
    const char* text;
    int hour, minute;
  } times[] = {{"06:05", 6, 5}, {"6:05", 6, 5}, {"0605", 6, 5}, {"2359", 23, 59}, {"00:00", 0, 0}};
  for (const auto& t : times) {
    const ClockTime time = ParseTime(t.text);
    EXPECT_EQ(time.hour, t.hour) << t.text;
    EXPECT_EQ(time.minute, t.minute) << t.text;
  }
  // Text of the right form but out of range is reported without quotes, while malformed text is
  // quoted. In "1260" the hour is good and the minute 60 is one too many.
  EXPECT_EQ(UsageMessage([] { ParseTime("24:00"); }), "--time: 24:00 is outside 00:00 to 23:59");
  EXPECT_EQ(UsageMessage([] { ParseTime("1260"); }), "--time: 1260 is outside 00:00 to 23:59");
  // "-1:00" counts as a malformed time and not as an hour out of range, so a sign must be refused
  // before the ranges are checked.
  for (const char* bad : {"605", "6:5", "06:05:00", "ab:cd", "", ":05", "-1:00"}) {
    EXPECT_EQ(UsageMessage([&] { ParseTime(bad); }),
              "--time: \"" + std::string(bad) + "\" is not a time HH:MM or HHMM");
  }
}

TEST(SolarActivityAndFrequency, ScreenedAsTheClassicEntriesTheFrequencyCutOnItsDigits) {
  EXPECT_EQ(ParseSunspotNumber("0"), 0);
  EXPECT_EQ(ParseSunspotNumber("300"), 300);
  EXPECT_EQ(ParseSunspotNumber("85.5"), 85.5f);
  EXPECT_EQ(ParseSunspotNumber("1e2"), 100);
  EXPECT_EQ(ParseFlux("64"), 64);
  EXPECT_EQ(ParseFlux("362"), 362);
  // The whole kHz of the digits typed, as the float nearest to them: 7.1 and 14.07 stay
  // themselves, where cutting their floats (a little below them) would give 7.099 and 14.069.
  const struct {
    // Both columns are text: khz goes through NumberValue, so two floats read from digits are
    // compared exactly. An exponent is applied before the cut, so "0.5e1" is 5 and "1.41e1" is
    // 14.1. Digits past the third decimal are dropped without rounding: "3.5999999" gives 3.599,
    // not 3.6.
    const char* typed;
    const char* khz;
  } frequencies[] = {
      {"7.1", "7.1"},   {"14.07", "14.07"}, {"14.0699", "14.069"}, {"7.0385", "7.038"},
      {"14.1", "14.1"}, {"2", "2"},         {"50", "50"},          {"1.41e1", "14.1"},
      {"0.5e1", "5"},   {"+21.2", "21.2"},  {"28.0009", "28"},     {"3.5999999", "3.599"},
      {"007.1", "7.1"}, {"2000e-3", "2"},
  };
  for (const auto& f : frequencies) {
    EXPECT_EQ(ParseFrequency(f.typed), NumberValue(f.khz)) << f.typed;
  }
  // Three decimals show whole kHz, where a value cut one step too low would be visible.
  EXPECT_EQ(PictureText("##.###", ParseFrequency("7.1")), "7.100");
  EXPECT_EQ(PictureText("##.###", ParseFrequency("14.07")), "14.070");

  EXPECT_EQ(UsageMessage([] { ParseSunspotNumber("-1"); }), "--ssn: -1 is outside 0 to 300");
  EXPECT_EQ(UsageMessage([] { ParseSunspotNumber("300.5"); }), "--ssn: 300.5 is outside 0 to 300");
  EXPECT_EQ(UsageMessage([] { ParseFlux("63"); }), "--flux: 63 is outside 64 to 362");
  // 1e400 is too large for a float or a double, yet it is still a number, so it has to be reported
  // as out of range and not as malformed.
  EXPECT_EQ(UsageMessage([] { ParseFlux("1e400"); }), "--flux: 1e400 is outside 64 to 362");
  // 1.999 and 50.001 lie one kHz outside the limits, whose own values 2 and 50 are accepted in the
  // table above.
  EXPECT_EQ(UsageMessage([] { ParseFrequency("1.999"); }), "--freq: 1.999 is outside 2 to 50 MHz");
  EXPECT_EQ(UsageMessage([] { ParseFrequency("50.001"); }),
            "--freq: 50.001 is outside 2 to 50 MHz");
  // A text whose float is 2 but whose digits are below it.
  EXPECT_EQ(UsageMessage([] { ParseFrequency("1.99999999"); }),
            "--freq: 1.99999999 is outside 2 to 50 MHz");
  // The whole text must be a number: "14.1MHz" and "1e" start well but leave characters over.
  // "nan", "inf" and a leading blank are all taken by strtod, so a parser resting on it alone
  // would let them through.
  for (const char* bad : {"", "abc", "14,1", "14.1MHz", "1e", "--5", ".", "nan", "inf", " 14"}) {
    EXPECT_EQ(UsageMessage([&] { ParseFrequency(bad); }),
              "--freq: \"" + std::string(bad) + "\" is not a number");
  }
  EXPECT_EQ(ParseFormat("json"), OutputFormat::JsonDocument);
  EXPECT_EQ(UsageMessage([] { ParseFormat("JSON"); }),
            "--format: \"JSON\" is not text, csv or json");
}

// An empty value is a mistake for every option, not its default: a script's unset variable
// must not give the table's number or today. Each report is one line in the program's words.
TEST(Arguments, EmptyValuesAndCli11sMistakesInTheProgramsWords) {
  const std::string empty = ": an empty value; give one, or leave the option out";
  struct Case {
    std::vector<std::string> arguments;
    std::string report;
  };
  // An empty argument after the option and the joined form "--date=" give different reports. The
  // short -o is reported as --output, and the two spellings count together as one option given
  // twice. One unknown option is named as such, while two are listed as unexpected arguments.
  // --jobs refuses "1e2", a form that --ssn accepts.
  const Case cases[] = {
      {{"chart", "LONDON", "--date", ""}, "--date" + empty},
      {{"chart", "LONDON", "--time", ""}, "--time" + empty},
      {{"chart", "LONDON", "--ssn", ""}, "--ssn" + empty},
      {{"chart", "LONDON", "--flux", ""}, "--flux" + empty},
      {{"chart", "LONDON", "--freq", ""}, "--freq" + empty},
      {{"chart", "LONDON", "--format", ""}, "--format" + empty},
      {{"chart", "--from", "", "LONDON"}, "--from" + empty},
      {{"bands", "LONDON", "--band", ""}, "--band" + empty},
      {{"openings", "--list", ""}, "--list" + empty},
      {{"openings", "--sort", ""}, "--sort" + empty},
      {{"map", "-o", "", "--grid", "10"}, "--output" + empty},
      {{"map", "--format", "csv", "--grid", ""}, "--grid" + empty},
      {{"map", "--format", "csv", "--jobs", ""}, "--jobs" + empty},
      {{"plot", "LONDON", "-o", "x.png", "--size", ""}, "--size" + empty},
      {{"sunspots", "--date", ""}, "--date" + empty},
      {{"sunspots", "import", "x.csv", "--format", ""}, "--format" + empty},
      {{"chart", "LONDON", "--date="}, "--date needs a value"},
      {{"chart", "LONDON", "--ssn"}, "--ssn needs a value"},
      {{"map", "--format", "csv", "--jobs", "1e2"},
       "--jobs: \"1e2\" is not a whole number from 1 to 1024"},
      {{"openings", "--list", "6"}, "--list: 6 is not a programmed path file 1 to 5"},
      {{"openings", "--list", "1 to 5"}, "--list: 1 to 5 is not a programmed path file 1 to 5"},
      {{"openings", "--sort", "age"}, "--sort: \"age\" is not distance, far, muf or name"},
      {{"map", "--format", "csv", "--grid", "one"}, "--grid: \"one\" is not a number"},
      {{"chart", "LONDON", "--date", "2026-01-01", "--date", "2026-01-02"},
       "--date is given 2 times; give it once"},
      {{"map", "-o", "a.png", "--output", "b.png"}, "--output is given 2 times; give it once"},
      {{"chart", "LONDON", "--ssn", "10", "--flux", "70"}, "--ssn and --flux cannot both be given"},
      {{"chart", "LONDON", "--bogus"}, "unknown option --bogus"},
      {{"chart", "LONDON", "--bogus", "--other"}, "unexpected arguments --bogus --other"},
  };
  for (const Case& c : cases) {
    const test::WavcoRun run = test::RunWithShippedData(c.arguments);
    EXPECT_EQ(run.status, 2) << c.report;
    // The whole error stream is compared, so an additional line from the argument library would
    // fail here.
    EXPECT_EQ(run.err, "wavco: " + c.report + "\nsee 'wavco --help'\n");
    EXPECT_EQ(run.out, "") << c.report;
  }
}

}  // namespace
}  // namespace wavco
