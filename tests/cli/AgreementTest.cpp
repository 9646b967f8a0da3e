// wavco against the classic program on the same paths, dates and solar activity: wavcopre's
// settings are made by its own start-up and setting dialogues on scripted keys, its charts are
// drawn on the scripted terminal, and wavco runs on the same data files with the same values
// typed as its options. The LUF and MUF of wavco's JSON must be, bit for bit, what the function
// the chart runs gives for wavcopre's settings, and must show as the chart shows them; the
// header's azimuth, distance, day of the year, flux and sunspot number must agree too.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "charts/DiurnalChart.h"
#include "charts/PathOpeningsChart.h"
#include "cli/Commands.h"
#include "config/Configuration.h"
#include "console/Console.h"
#include "locations/PathPrediction.h"
#include "model/SolarPosition.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "shell/Program.h"
#include "shell/SettingsCommands.h"
#include "shell/StartUp.h"
#include "support/FixedClock.h"
#include "support/RecordingPrinter.h"
#include "support/ScreenRows.h"
#include "support/ScriptedTerminal.h"
#include "support/WorkingDirectory.h"
#include "text/NumberText.h"

namespace wavco {
namespace {

// One set of settings, typed into both programs.
struct Moment {
  const char* date;       // wavco's --date
  const char* clockDate;  // wavcopre's system date, MM-DD-YYYY
  const char* dateEntry;  // wavcopre's D entry of the same date
  const char* time;       // HHMM, for both
  const char* ssn;        // "" for none
  const char* flux;       // "" for none
};

const Moment Moments[] = {
    {"1988-09-24", "09-24-1988", "09/24/88", "0605", "100", ""},
    {"2026-12-22", "12-22-2026", "12/22/26", "1230", "", ""},  // the table's number
    {"2027-10-15", "10-15-2027", "10/15/27", "1800", "", ""},  // past the table
    {"2000-02-29", "02-29-2000", "02/29/00", "2359", "", "64"},
    {"2068-07-01", "07-01-2068", "07/01/68", "0000", "300", ""},
    {"1969-01-01", "01-01-1969", "01/01/69", "0001", "0", ""},
};

struct PathCase {
  const char* label;
  Location transmitter;  // west positive, as the classic program holds it
  Location receiver;
};

const PathCase Paths[] = {
    {"the shipped default path", {"SAN ANTONIO, TX", 29.375f, 98.5f}, {"LONDON", 51.5f, .125f}},
    {"north pole to south pole", {"N", 90, 0}, {"S", -90, 0}},
    {"north pole to the equator", {"N", 90, 0}, {"E", 0, 0}},
    {"south pole to the Rockies", {"S", -90, -45}, {"R", 40, 100}},
    {"antipodes", {"A", 10, -20}, {"B", -10, 160}},
    {"antipodes on the equator", {"A", 0, 0}, {"B", 0, 180}},
    {"coincident ends", {"A", 29, 98}, {"B", 29, 98}},
    {"three hops, Texas to Sydney", {"T", 29, 98}, {"S", -33.9f, -151.2f}},
    {"three hops, London to Sydney", {"L", 51.5f, 0.1f}, {"S", -33.9f, -151.2f}},
    {"three hops, Tokyo to Rio", {"T", 35.7f, -140}, {"R", -22.9f, 43.2f}},
};

// A place as wavco takes it: decimal degrees, east positive, in the digits that read back as
// the same floats.
std::string PlaceText(const Location& location) {
  return ShortestText(location.latitude) + "," + ShortestText(-location.longitude);
}

class Agreement : public ::testing::Test {
 protected:
  Agreement() { directory.CopyShippedData(); }

  // wavcopre started on the moment's date (a two-digit year) or, with `typedDate`, after a date
  // entry of it (a four-digit year), then the moment's time, frequency and activity typed in.
  void StartClassic(const Moment& moment, bool typedDate) {
    clock.SetDateText(moment.clockDate);
    StartUp(program, ReadConfiguration());
    if (typedDate) Type(moment.dateEntry, ChangeDate);
    Type(moment.time, ChangeTime);
    Type("14.1", ChangeFrequency);
    if (*moment.ssn != 0) Type(moment.ssn, ChangeSunspotNumber);
    if (*moment.flux != 0) Type(moment.flux, ChangeFlux);
  }

  void Type(const char* entry, MenuOutcome (*command)(Program&)) {
    terminal.PushLine(entry);
    command(program);
  }

  Json RunWavcoJson(std::vector<std::string> arguments, const Moment& moment) {
    const std::string time = moment.time;
    arguments.insert(arguments.end(),
                     {"--date", moment.date, "--time", time.substr(0, 2) + ":" + time.substr(2),
                      "--freq", "14.1", "--format", "json"});
    if (*moment.ssn != 0) arguments.insert(arguments.end(), {"--ssn", moment.ssn});
    if (*moment.flux != 0) arguments.insert(arguments.end(), {"--flux", moment.flux});
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunWavco(arguments, {out, err, {}});
    EXPECT_EQ(status, 0) << err.str();
    return Json::parse(out.str());
  }

  // The numbers of the chart's date line: day of the year, flux and sunspot number.
  void ExpectSettingsShown(const std::string& dateLine, const Json& settings) {
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        dateLine, match, std::regex(R"(JULIAN day:\s*(\S+)\s+Flux:\s*(\S+)\s+SSN:\s*(\S+))")))
        << dateLine;
    EXPECT_EQ(NumberValue(match[1].str()), settings["day_of_year"].get<float>());
    EXPECT_EQ(NumberValue(match[2].str()), settings["solar_flux"].get<float>());
    EXPECT_EQ(NumberValue(match[3].str()), settings["sunspot_number"].get<float>());
  }

  WorkingDirectory directory;
  ScriptedTerminal terminal;
  RecordingPrinter printer;
  FixedClock clock;
  Console console{terminal, printer};
  Program program{console, clock};
};

TEST_F(Agreement, ChartGivesTheDiurnalChartsNumbers) {
  const std::regex row(R"(^(.{4})(.{5}) +(\d+) +\|)");
  for (const Moment& moment : Moments) {
    for (const bool typedDate : {false, true}) {
      for (const PathCase& path : Paths) {
        SCOPED_TRACE(std::string(path.label) + " on " + moment.date +
                     (typedDate ? " typed" : " at start-up"));
        StartClassic(moment, typedDate);
        const CurrentPath current{path.transmitter, path.receiver};
        const std::size_t before = terminal.Shown().size();
        terminal.PushLine("");
        terminal.PushLine("");
        ShowDiurnalChart(console, program.settings, current);
        const PathDay day = PredictPathDay(program.settings, path.transmitter, path.receiver);

        const Json chart =
            RunWavcoJson({"chart", PlaceText(path.transmitter), PlaceText(path.receiver)}, moment);
        EXPECT_EQ(chart["from"]["latitude_deg"].get<float>(), path.transmitter.latitude);
        EXPECT_EQ(chart["to"]["longitude_deg"].get<float>(), -path.receiver.longitude);
        EXPECT_EQ(chart["azimuth_deg"].get<float>(), day.azimuthDeg);
        EXPECT_EQ(chart["distance_nm"].get<float>(), day.distanceNm);
        const Json& hours = chart["hours"];
        ASSERT_EQ(hours.size(), 24u);
        for (int hour = 0; hour < 24; ++hour) {
          EXPECT_EQ(hours[hour]["hour_utc"].get<int>(), hour);
          EXPECT_EQ(hours[hour]["luf_mhz"].get<float>(), day.lufMhz[hour]) << hour;
          EXPECT_EQ(hours[hour]["muf_mhz"].get<float>(), day.mufMhz[hour]) << hour;
        }

        // The two screen pages show the same numbers, one decimal each.
        std::vector<std::string> shownRows(24);
        std::string azimuthLine;
        std::string dateLine;
        for (std::size_t screen = before; screen < terminal.Shown().size(); ++screen) {
          for (const std::string& text : TrimmedRows(terminal.Shown()[screen])) {
            std::smatch match;
            if (std::regex_search(text, match, row)) {
              shownRows.at(std::stoul(match[3].str())) = match[1].str() + match[2].str();
            }
            if (text.rfind("AZIMUTH:", 0) == 0) azimuthLine = text;
            if (text.rfind("Date:", 0) == 0) dateLine = text;
          }
        }
        for (int hour = 0; hour < 24; ++hour) {
          EXPECT_EQ(shownRows[hour], UsingText("##.#", hours[hour]["luf_mhz"].get<float>()) +
                                         UsingText(" ##.#", hours[hour]["muf_mhz"].get<float>()))
              << hour;
        }
        EXPECT_EQ(
            azimuthLine,
            PadText("AZIMUTH:" + PlainNumberText(chart["azimuth_deg"].get<float>()) + " degrees",
                    42) +
                "DISTANCE:" + PlainNumberText(chart["distance_nm"].get<float>()) +
                " Nautical miles");
        ExpectSettingsShown(dateLine, chart["settings"]);
      }
    }
  }
}

TEST_F(Agreement, OpeningsGiveTheOpeningsChartsVerdictsAzimuthsAndDistances) {
  // Twelve far ends from home, the chart's most: the ends of the path table and the poles.
  std::vector<Location> receivers;
  for (const PathCase& path : Paths) {
    if (receivers.size() < 12) receivers.push_back(path.receiver);
    if (receivers.size() < 12) receivers.push_back(path.transmitter);
  }
  for (std::size_t i = 0; i < receivers.size(); ++i) receivers[i].name = "P" + std::to_string(i);

  for (const Moment& moment : Moments) {
    SCOPED_TRACE(moment.date);
    StartClassic(moment, true);
    for (std::size_t i = 0; i < receivers.size(); ++i)
      program.paths.selectionList[i] = receivers[i];
    program.paths.selectionList[receivers.size()].name = "ZZZZ";
    const std::size_t before = terminal.Shown().size();
    terminal.PushLine("");
    ShowPathOpeningsChart(console, program.settings, program.paths);

    std::vector<std::string> arguments = {"openings"};
    for (const Location& receiver : receivers) arguments.push_back(PlaceText(receiver));
    const Json openings = RunWavcoJson(arguments, moment);
    const Json& paths = openings["paths"];
    ASSERT_EQ(paths.size(), receivers.size());
    const SolarPosition sun = ComputeSolarPosition(program.settings);

    std::vector<std::string> lines;
    for (std::size_t screen = before; screen < terminal.Shown().size(); ++screen) {
      for (const std::string& text : TrimmedRows(terminal.Shown()[screen])) {
        if (text.rfind("PATH ", 0) == 0) lines.push_back(text);
      }
    }
    ASSERT_EQ(lines.size(), receivers.size());
    const std::regex open(R"(^PATH open to (P\d+) +AZIM\. +(\S+) +DIST\. \(NM\) +(\S+)$)");
    int opened = 0;
    for (std::size_t i = 0; i < receivers.size(); ++i) {
      SCOPED_TRACE(receivers[i].name);
      const Json& path = paths[i];
      const PathMoment expected =
          PredictPathMoment(program.settings, sun, program.settings.home, receivers[i]);
      EXPECT_EQ(path["luf_mhz"].get<float>(), expected.lufMhz);
      EXPECT_EQ(path["muf_mhz"].get<float>(), expected.mufMhz);
      EXPECT_EQ(path["azimuth_deg"].get<float>(), expected.azimuthDeg);
      EXPECT_EQ(path["distance_nm"].get<float>(), expected.distanceNm);
      std::smatch match;
      if (path["open"].get<bool>()) {
        ++opened;
        ASSERT_TRUE(std::regex_match(lines[i], match, open)) << lines[i];
        EXPECT_EQ(match[1].str(), receivers[i].name);
        EXPECT_EQ(NumberValue(match[2].str()), path["azimuth_deg"].get<float>());
        EXPECT_EQ(NumberValue(match[3].str()), path["distance_nm"].get<float>());
      } else {
        EXPECT_EQ(lines[i], "PATH closed to  " + receivers[i].name);
      }
    }
    // Each moment has paths of both verdicts, or the comparison would prove little.
    if (std::string(moment.date) == "1988-09-24") {
      EXPECT_GT(opened, 0);
      EXPECT_LT(opened, static_cast<int>(receivers.size()));
    }
  }
}

}  // namespace
}  // namespace wavco
