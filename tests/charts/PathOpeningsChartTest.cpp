#include "charts/PathOpeningsChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ChartsFixture.h"
#include "text/NumberText.h"

namespace wavco::test {
namespace {

const std::string Rule(72, '=');
const std::string TitleLine = "                       PATH OPENINGS CHART";

const Location London{"LONDON", 51.5f, 0.1f};
const Location Tokyo{"TOKYO", 35.7f, -139.7f};
const Location Sydney{"SYDNEY", -33.9f, -151.2f};
const std::vector<Location> TwelvePlaces = {
    London,
    Tokyo,
    Sydney,
    {"RIO DE JANEIRO", -22.9f, 43.2f},
    {"MOSCOW", 55.8f, -37.6f},
    {"HONOLULU", 21.3f, 157.9f},
    {"ANCHORAGE", 61.2f, 149.9f},
    {"CAPE TOWN", -33.9f, -18.4f},
    {"NEW YORK", 40.7f, 74.0f},
    {"BUENOS AIRES", -34.6f, 58.4f},
    {"NEW DELHI", 28.6f, -77.2f},
    {"REYKJAVIK", 64.1f, 21.9f},
};

// The band of the path from San Antonio to Tokyo at the July settings' moment, taken once from
// the program: from 3.20288134 to 17.1124973 MHz with San Antonio as end 1, as the chart takes
// it. With Tokyo as end 1 the band is 3.20297408 to 17.1123505 MHz, so at either of these
// frequencies a chart with its ends the other way round shows the path closed.
constexpr float TokyoLufMhz = 3.20288134f;
constexpr float TokyoMufMhz = 17.1124973f;

// Lines of the chart taken once from the program. The azimuths agree with the diurnal chart's
// bearings from San Antonio (London 40, New York 53, Buenos Aires 147 degrees) and Tokyo lies
// to the north-west; the open paths at 21.3 MHz are those whose band holds it.
const std::string LondonOpen =
    "PATH open to LONDON                         AZIM.  40      DIST. (NM)  4336";
const std::string TokyoOpen =
    "PATH open to TOKYO                          AZIM.  316     DIST. (NM)  5733";

class PathOpeningsChartTest : public testing::Test {
 protected:
  void SetList(const std::vector<Location>& places) {
    for (std::size_t i = 0; i < places.size(); ++i) paths.selectionList[i] = places[i];
    paths.selectionList[places.size()].name = "ZZZZ";
  }

  // Runs the chart with printer output off, answering its one prompt; the screen at the prompt.
  ShownScreen RunOnScreen() {
    device.terminal.PushLine("");
    ShowPathOpeningsChart(device.console, settings, paths);
    EXPECT_EQ(device.terminal.Shown().size(), 1u);
    EXPECT_EQ(device.terminal.PendingKeys(), 0u);
    return device.terminal.LastShown();
  }

  PredictionSettings settings = JulySettings();
  PathState paths;
  ScriptedConsole device;
};

TEST_F(PathOpeningsChartTest, EmptyListShowsTheMessageAndPrintsNothing) {
  settings.hardcopy = true;
  paths.selectionList[0].name = "ZZZZ";
  paths.currentPath = {{"ELSEWHERE", 10, 20}, London};
  const ShownScreen screen = RunOnScreen();

  const std::vector<std::string> expected = {
      Rule, TitleLine, Rule, "", ">> NO PATHS SELECTED <<", "", "", "PRESS <ENTER> TO CONTINUE ?"};
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(TrimmedRow(screen, row), expected[row - 1]) << row;
  EXPECT_EQ(screen.RowText(8).substr(0, 28), "PRESS <ENTER> TO CONTINUE ? ");
  EXPECT_TRUE(device.printer.Jobs().empty());
  EXPECT_TRUE(device.printer.OpenJob().empty());
  EXPECT_EQ(device.terminal.Bells(), 0);
  EXPECT_EQ(paths.currentPath.transmitter.name, "ELSEWHERE");
}

TEST_F(PathOpeningsChartTest, ScreenAndPrintedPage) {
  settings.hardcopy = true;
  // At Tokyo's MUF: London is open, Tokyo open at the top of its band, Sydney closed.
  settings.frequencyMhz = TokyoMufMhz;
  SetList({London, Tokyo, Sydney});
  const ShownScreen screen = RunOnScreen();

  const std::string dateLine = "Date: 27 JUL 1988    JULIAN day: 209      Flux: 145      SSN: 100";
  const std::string timeLine = "Time: 1430UTC    Frequency used: 17.112 MHz";
  const std::string fromLine = "FROM: SAN ANTONIO              Latitude: 29N  Longitude: 98W";
  const std::vector<std::string> screenRows = {
      Rule,
      TitleLine,
      Rule,
      dateLine,
      timeLine,
      "",
      fromLine,
      "",
      LondonOpen,
      TokyoOpen,
      "PATH closed to  SYDNEY",
      "",
      "Press <RETURN> to continue.",
  };
  for (std::size_t row = 1; row <= screenRows.size(); ++row) {
    EXPECT_EQ(TrimmedRow(screen, static_cast<int>(row)), screenRows[row - 1])
        << "screen row " << row;
  }
  EXPECT_EQ(device.terminal.Bells(), 1);

  ASSERT_EQ(device.printer.Jobs().size(), 1u);
  const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
  ASSERT_EQ(lines.size(), 66u);
  // Printed, an open path's line has a blank before "AZIM." and its distance at column 62.
  // clang-format off
  const std::vector<std::string> printed = {
      Rule, TitleLine, Rule, "", dateLine, timeLine, "", fromLine, "",
      "PATH open to LONDON                          AZIM.  40       DIST. (NM)  4336", "",
      "PATH open to TOKYO                           AZIM.  316      DIST. (NM)  5733", "",
      "PATH closed to  SYDNEY", "",
  };
  // clang-format on
  for (std::size_t i = 0; i < printed.size(); ++i) {
    EXPECT_EQ(Trimmed(lines[i]), printed[i]) << "printed line " << i + 1;
  }
  for (std::size_t i = printed.size(); i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], " ") << "printed line " << i + 1;
  }
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(PathOpeningsChartTest, BothEndsOfTheBandCountAsOpen) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float frequencyMhz;
    bool open;
  } cases[] = {
      {TokyoLufMhz, true},
      {TokyoMufMhz, true},
      {std::nextafter(TokyoLufMhz, 0.0f), false},
      {std::nextafter(TokyoMufMhz, inf), false},
  };
  for (const auto& c : cases) {
    ScriptedConsole run;
    settings.frequencyMhz = c.frequencyMhz;
    SetList({Tokyo});
    run.terminal.PushLine("");
    ShowPathOpeningsChart(run.console, settings, paths);
    EXPECT_EQ(TrimmedRow(run.terminal.LastShown(), 9), c.open ? TokyoOpen : "PATH closed to  TOKYO")
        << "frequency " << PlainNumberText(c.frequencyMhz);
  }
}

TEST_F(PathOpeningsChartTest, TwelvePathsAndNothingBeyondTheTwelfth) {
  settings.hardcopy = true;
  settings.frequencyMhz = 21.3f;
  SetList(TwelvePlaces);
  // Entries past the twelfth without an end marker are never looked at.
  paths.selectionList[12] = {"BEYOND", 10, 10};
  paths.selectionList[13] = {"BEYOND", 20, 20};
  const ShownScreen screen = RunOnScreen();

  // Open and closed paths mixed, in list order.
  const std::vector<std::string> pathRows = {
      LondonOpen,
      "PATH closed to  TOKYO",
      "PATH closed to  SYDNEY",
      "PATH open to RIO DE JANEIRO                 AZIM.  128     DIST. (NM)  4439",
      "PATH closed to  MOSCOW",
      "PATH closed to  HONOLULU",
      "PATH closed to  ANCHORAGE",
      "PATH open to CAPE TOWN                      AZIM.  113     DIST. (NM)  7583",
      "PATH open to NEW YORK                       AZIM.  53      DIST. (NM)  1368",
      "PATH open to BUENOS AIRES                   AZIM.  147     DIST. (NM)  4426",
      "PATH closed to  NEW DELHI",
      "PATH closed to  REYKJAVIK",
  };
  const std::vector<std::string> printedRows = {
      "PATH open to LONDON                          AZIM.  40       DIST. (NM)  4336",
      "PATH closed to  TOKYO",
      "PATH closed to  SYDNEY",
      "PATH open to RIO DE JANEIRO                  AZIM.  128      DIST. (NM)  4439",
      "PATH closed to  MOSCOW",
      "PATH closed to  HONOLULU",
      "PATH closed to  ANCHORAGE",
      "PATH open to CAPE TOWN                       AZIM.  113      DIST. (NM)  7583",
      "PATH open to NEW YORK                        AZIM.  53       DIST. (NM)  1368",
      "PATH open to BUENOS AIRES                    AZIM.  147      DIST. (NM)  4426",
      "PATH closed to  NEW DELHI",
      "PATH closed to  REYKJAVIK",
  };
  for (int i = 0; i < 12; ++i) EXPECT_EQ(TrimmedRow(screen, 9 + i), pathRows[i]) << i;
  EXPECT_EQ(TrimmedRow(screen, 21), "");
  EXPECT_EQ(TrimmedRow(screen, 22), "Press <RETURN> to continue.");
  EXPECT_EQ(screen.Text().find("BEYOND"), std::string::npos);

  ASSERT_EQ(device.printer.Jobs().size(), 1u);
  const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
  ASSERT_EQ(lines.size(), 66u);
  // 9 header lines and 2 per path, then 33 single blanks.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Trimmed(lines[9 + 2 * i]), printedRows[i]) << i;
    EXPECT_EQ(lines[10 + 2 * i], "") << i;
  }
  for (std::size_t i = 33; i < 66; ++i) EXPECT_EQ(lines[i], " ") << "printed line " << i + 1;
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  // Without a selection made the path keeps what the loop left: home and the twelfth entry.
  EXPECT_EQ(paths.currentPath.transmitter.name, "SAN ANTONIO");
  EXPECT_EQ(paths.currentPath.receiver.name, "REYKJAVIK");
}

TEST_F(PathOpeningsChartTest, APageStaysOneSheetWhenAHeaderTextTakesMoreLines) {
  settings.hardcopy = true;
  settings.solarFlux = 70.3f;  // 16 digits: "SSN:" goes to a line of its own
  SetList(TwelvePlaces);
  RunOnScreen();
  ASSERT_EQ(device.printer.Jobs().size(), 1u);
  const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(Trimmed(lines[5]), std::string(57, ' ') + "SSN: 100");
  EXPECT_EQ(lines.back(), " ");
}

TEST_F(PathOpeningsChartTest, CurrentPathIsRestoredOnlyWhenASelectionWasMade) {
  const CurrentPath pointToPoint{{"POINT A", 10, 20}, {"POINT B", -5, -60}};
  for (const bool selectionMade : {true, false}) {
    ScriptedConsole run;
    SetList({London, Tokyo});
    paths.currentPath = pointToPoint;
    paths.pathSelectionMade = selectionMade;
    run.terminal.PushLine("");
    ShowPathOpeningsChart(run.console, settings, paths);
    SCOPED_TRACE(testing::Message() << "pathSelectionMade " << selectionMade);
    // Every path runs from home, whatever the current path was.
    EXPECT_EQ(TrimmedRow(run.terminal.LastShown(), 7).substr(0, 17), "FROM: SAN ANTONIO");
    const CurrentPath& after = paths.currentPath;
    if (selectionMade) {
      EXPECT_EQ(after.transmitter.name, "POINT A");
      EXPECT_EQ(after.transmitter.latitude, 10.0f);
      EXPECT_EQ(after.transmitter.longitude, 20.0f);
      EXPECT_EQ(after.receiver.name, "POINT B");
      EXPECT_EQ(after.receiver.latitude, -5.0f);
      EXPECT_EQ(after.receiver.longitude, -60.0f);
    } else {
      EXPECT_EQ(after.transmitter.name, settings.home.name);
      EXPECT_EQ(after.transmitter.latitude, settings.home.latitude);
      EXPECT_EQ(after.transmitter.longitude, settings.home.longitude);
    }
  }
}

TEST_F(PathOpeningsChartTest, ReceiverDueNorthShowsAzimuth360) {
  // 16 degrees north along the meridian: 960 nautical miles, open at 14.069 MHz.
  SetList({{"DUE NORTH", 45, 98}});
  const ShownScreen screen = RunOnScreen();
  EXPECT_EQ(TrimmedRow(screen, 9),
            "PATH open to DUE NORTH                      AZIM.  360     DIST. (NM)  960");
}

}  // namespace
}  // namespace wavco::test
