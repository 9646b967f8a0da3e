#include "selection/PointToPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PathsFixture.h"
#include "selection/SelectionFlows.h"

namespace wavco {
namespace {

class PointToPointTest : public testing::Test, public PathsFixture {
 protected:
  void Keys(const std::string& keys) { device.terminal.PushKeys(keys); }
  void Line(const std::string& line) { device.terminal.PushLine(line); }
  SelectionReturn RunP() { return PathSelectionsCommand(device.console, paths, settings, tables); }
  const ShownScreen& Last() const { return device.terminal.LastShown(); }
};

TEST_F(PointToPointTest, FullEntryAfterTwoPicksGivesTheTypedPathAndKeepsTheList) {
  Keys("ABP");
  for (const char* line : {"40N", "0W", "20S", "120W"}) Line(line);
  EXPECT_EQ(RunP(), SelectionReturn::ToDiurnalChart);
  ExpectLocation(paths.currentPath.transmitter, "Point-to-Point", 40, 0);
  ExpectLocation(paths.currentPath.receiver, "Point-to-Point", -20, 120);
  ExpectLocation(paths.currentSelection, "Point-to-Point", -20, 120);
  EXPECT_EQ(ListNames(), (std::vector<std::string>{Padded("ALPHA"), Padded("BRAVO")}));
  EXPECT_TRUE(paths.pathSelectionMade);
  // The prompts stand below the options, each followed by the "? " of the line entry; the last
  // line is still being typed at the last key wait.
  EXPECT_EQ(TrimmedRow(Last(), 21), "Enter transmitter latitude <30N>: ? 40N");
  EXPECT_EQ(TrimmedRow(Last(), 22), "Enter transmitter longitude <100W>: ? 0W");
  EXPECT_EQ(TrimmedRow(Last(), 23), "Enter receiver latitude <30S> ? 20S");
  EXPECT_EQ(TrimmedRow(Last(), 24), "Enter receiver longitude <100E> ? 120W");
}

TEST_F(PointToPointTest, ReceiverOnlyKeepsTheTransmitterAtHome) {
  paths.currentPath.transmitter = {"OTHER", 1, 2};  // reset by the visit
  Keys("M");
  for (const char* line : {"30S", "100E"}) Line(line);
  EXPECT_EQ(RunP(), SelectionReturn::ToDiurnalChart);
  ExpectLocation(paths.currentPath.transmitter, "HOMETOWN", 29, 98);
  ExpectLocation(paths.currentPath.receiver, "Receiver Location", -30, -100);
  ExpectLocation(paths.currentSelection, "Receiver Location", -30, -100);
  EXPECT_EQ(ListNames(), std::vector<std::string>{"LONDON"});
}

TEST_F(PointToPointTest, ARejectedEntryAsksAgainOnTheNextRow) {
  Keys("P");
  for (const char* line : {"91N", "30N", "100W", "30S", "181E", "100E"}) Line(line);
  EXPECT_EQ(RunP(), SelectionReturn::ToDiurnalChart);
  ExpectLocation(paths.currentPath.transmitter, "Point-to-Point", 30, 100);
  ExpectLocation(paths.currentPath.receiver, "Point-to-Point", -30, -100);
  // Six entries from row 21 scroll the screen up by one row.
  EXPECT_EQ(TrimmedRow(Last(), 20), "Enter transmitter latitude <30N>: ? 91N");
  EXPECT_EQ(TrimmedRow(Last(), 21), "Enter transmitter latitude <30N>: ? 30N");
  EXPECT_EQ(TrimmedRow(Last(), 24), "Enter receiver longitude <100E> ? 181E");
  EXPECT_EQ(TrimmedRow(Last(), 25), "Enter receiver longitude <100E> ? 100E");
}

TEST_F(PointToPointTest, AnEmptyLineReturnsToThePathOptionsInDiurnalChartMode) {
  Keys("P");
  Line("");
  Keys("A");
  EXPECT_EQ(RunP(), SelectionReturn::ToDiurnalChart);
  const std::vector<ShownScreen> screens = OptionScreens();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1].Text(), screens[0].Text());
  // The pick now opens the chart instead of adding to the list.
  EXPECT_EQ(ListNames(), std::vector<std::string>{"LONDON"});
  ExpectLocation(paths.currentPath.receiver, Padded("ALPHA"), 10, 20);
  ExpectLocation(paths.currentSelection, Padded("ALPHA"), 10, 20);
  // The name the abandoned entry set stays.
  ExpectLocation(paths.currentPath.transmitter, "Point-to-Point", 29, 98);
}

TEST_F(PointToPointTest, AnEmptyLineKeepsTheValuesStoredBefore) {
  Keys("M");
  Line("12N");
  Line("");
  Keys("Q");
  EXPECT_EQ(RunP(), SelectionReturn::ToDiurnalChart);
  ExpectLocation(paths.currentPath.receiver, "Receiver Location", 12, 0.1f);
  // The current selection took the latitude but keeps its name until the longitude is stored.
  ExpectLocation(paths.currentSelection, "LONDON", 12, 0.1f);
  EXPECT_EQ(ListNames(), std::vector<std::string>{}) << "Q ends the list";
}

TEST_F(PointToPointTest, TheOnlyMessageIsTheRangeCheck) {
  Keys("M");
  for (const char* line : {"x95N", "10N", "10W"}) Line(line);
  EXPECT_EQ(RunP(), SelectionReturn::ToDiurnalChart);
  EXPECT_NE(Last().Text().find("INVALID VALUE"), std::string::npos);
  ExpectLocation(paths.currentPath.receiver, "Receiver Location", 10, 10);
}

}  // namespace
}  // namespace wavco
