#include "selection/SelectionFlows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PathsFixture.h"

namespace wavco {
namespace {

class SelectionFlowsTest : public testing::Test, public PathsFixture {
 protected:
  SelectionReturn RunP(const std::string& keys) {
    device.terminal.PushKeys(keys);
    return PathSelectionsCommand(device.console, paths, settings, tables);
  }
  SelectionReturn RunM(const std::string& keys) {
    device.terminal.PushKeys(keys);
    return DiurnalChartCommand(device.console, paths, settings, tables);
  }
  const Location& ListEntry(std::size_t position) const {
    return paths.selectionList[position - 1];
  }
};

TEST_F(SelectionFlowsTest, PThenQEmptiesTheList) {
  ASSERT_EQ(ListNames(), std::vector<std::string>{"LONDON"});
  EXPECT_EQ(RunP("Q"), SelectionReturn::ToMainMenu);
  EXPECT_EQ(ListNames(), std::vector<std::string>{});
  EXPECT_TRUE(paths.pathSelectionMade);
}

TEST_F(SelectionFlowsTest, ThreePicksFillTheListAndCountOnTheScreen) {
  EXPECT_EQ(RunP("ABCQ"), SelectionReturn::ToMainMenu);
  EXPECT_EQ(ListNames(),
            (std::vector<std::string>{Padded("ALPHA"), Padded("BRAVO"), Padded("CHARLIE")}));
  ExpectLocation(ListEntry(2), Padded("BRAVO"), -33, -151);
  ExpectLocation(ListEntry(3), Padded("CHARLIE"), 51.5f, -0.1f);
  const std::vector<ShownScreen> screens = OptionScreens();
  ASSERT_EQ(screens.size(), 4u);
  for (std::size_t made = 0; made < screens.size(); ++made) {
    EXPECT_TRUE(
        TrimmedRow(screens[made], 2).ends_with("SELECTIONS MADE:   " + std::to_string(made)))
        << TrimmedRow(screens[made], 2);
  }
  // The current path and selection are not touched in list mode.
  EXPECT_EQ(paths.currentSelection.name, "LONDON");
  EXPECT_EQ(paths.currentPath.receiver.name, "LONDON");
}

TEST_F(SelectionFlowsTest, TheSamePlaceMayBePickedTwice) {
  RunP("AaQ");
  EXPECT_EQ(ListNames(), (std::vector<std::string>{Padded("ALPHA"), Padded("ALPHA")}));
}

TEST_F(SelectionFlowsTest, TheTwelfthPickEndsTheVisitAtOnce) {
  // The cities table holds fifteen places; the Q after the twelfth pick must stay unread.
  EXPECT_EQ(RunP("OCABCDEFGHIJKLQ"), SelectionReturn::ToMainMenu);
  EXPECT_EQ(device.terminal.PendingKeys(), 1u);
  ASSERT_EQ(ListNames().size(), 12u);
  ExpectLocation(ListEntry(1), Padded("PLACE01"), 11, 21);
  ExpectLocation(ListEntry(12), Padded("PLACE12"), 22, 32);
  EXPECT_TRUE(IsEndRecord(ListEntry(13).name));
  EXPECT_EQ(paths.selectionsMade, 12);
}

TEST_F(SelectionFlowsTest, AVisitWritesOverTheListOfTheVisitBefore) {
  RunP("ABCQ");
  RunP("BQ");
  EXPECT_EQ(ListNames(), std::vector<std::string>{Padded("BRAVO")});
}

TEST_F(SelectionFlowsTest, PickingAnEmptyPlaceEndsTheListThere) {
  RunP("ABDQ");
  EXPECT_EQ(ListNames(), (std::vector<std::string>{Padded("ALPHA"), Padded("BRAVO")}));
  // An empty place picked before any pick of the visit empties the list, and stays on the
  // screen: C still adds.
  RunP("DCQ");
  EXPECT_EQ(ListNames(), std::vector<std::string>{Padded("CHARLIE")});
}

TEST_F(SelectionFlowsTest, MAnsweredNEndsInTheChartWithoutAnotherScreen) {
  EXPECT_EQ(RunM("N"), SelectionReturn::ToDiurnalChart);
  ASSERT_EQ(device.terminal.Shown().size(), 1u);
  const ShownScreen& question = device.terminal.Shown()[0];
  EXPECT_EQ(TrimmedRow(question, 1), "CURRENT LOCATION SELECTION IS: LONDON");
  EXPECT_EQ(TrimmedRow(question, 2), "");
  EXPECT_EQ(question.RowText(3).substr(0, 26), "MAKE NEW SELECTION <Y/N>? ");
  EXPECT_EQ(question.cursorColumn, 27);
  // Nothing was drawn after the question.
  EXPECT_EQ(device.console.Screen().Cells(), question.cells);
  EXPECT_TRUE(paths.pathSelectionMade);
  EXPECT_EQ(paths.currentPath.transmitter.name, "HOMETOWN");
  EXPECT_EQ(paths.currentPath.receiver.name, "LONDON");
  EXPECT_EQ(RunM("n"), SelectionReturn::ToDiurnalChart);
}

TEST_F(SelectionFlowsTest, MAnsweredYAndAPickMakesThatEntryTheCurrentSelection) {
  for (const char* answer : {"Y", "x"}) {
    PathsFixture fresh;
    fresh.device.terminal.PushKeys(std::string(answer) + "B");
    EXPECT_EQ(DiurnalChartCommand(fresh.device.console, fresh.paths, fresh.settings, fresh.tables),
              SelectionReturn::ToDiurnalChart)
        << answer;
    ExpectLocation(fresh.paths.currentPath.receiver, Padded("BRAVO"), -33, -151);
    ExpectLocation(fresh.paths.currentSelection, Padded("BRAVO"), -33, -151);
    ExpectLocation(fresh.paths.currentPath.transmitter, "HOMETOWN", 29, 98);
    EXPECT_TRUE(fresh.paths.pathSelectionMade);
    EXPECT_EQ(fresh.ListNames(), std::vector<std::string>{"LONDON"}) << "the list is not touched";
  }
}

TEST_F(SelectionFlowsTest, InDiurnalChartModeQOrAnEmptyPlaceEmptiesTheList) {
  EXPECT_EQ(RunM("YQ"), SelectionReturn::ToDiurnalChart);
  EXPECT_EQ(ListNames(), std::vector<std::string>{});
  paths.selectionList[0] = {"LONDON", 51.5f, 0.1f};
  EXPECT_EQ(RunM("YDA"), SelectionReturn::ToDiurnalChart);
  EXPECT_EQ(ListNames(), std::vector<std::string>{});
  EXPECT_EQ(paths.currentSelection.name, Padded("ALPHA"));
}

TEST_F(SelectionFlowsTest, AVisitStartsWithTheTransmitterAtHome) {
  paths.currentPath.transmitter = {"Point-to-Point", 10, 10};
  RunM("N");
  EXPECT_EQ(paths.currentPath.transmitter.name, "Point-to-Point") << "M, N keeps the path";
  RunP("Q");
  ExpectLocation(paths.currentPath.transmitter, "HOMETOWN", 29, 98);
}

}  // namespace
}  // namespace wavco
