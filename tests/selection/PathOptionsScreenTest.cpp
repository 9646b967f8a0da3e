#include "selection/PathOptionsScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PathsFixture.h"
#include "selection/SelectionFlows.h"

namespace wavco {
namespace {

class PathOptionsScreenTest : public testing::Test, public PathsFixture {
 protected:
  // Runs command P on the keys given (then Q) and gives the path options screens shown.
  std::vector<ShownScreen> RunP(const std::string& keys) {
    device.terminal.PushKeys(keys);
    device.terminal.PushKey("Q");
    EXPECT_EQ(PathSelectionsCommand(device.console, paths, settings, tables),
              SelectionReturn::ToMainMenu);
    return OptionScreens();
  }
};

// The names of page entries A-L on a path options screen.
std::vector<std::string> PageNames(const ShownScreen& screen) {
  std::vector<std::string> names;
  for (int row = 4; row <= 15; ++row) names.push_back(TrimmedRow(screen, row).substr(26));
  return names;
}

std::vector<std::string> Names(const std::vector<std::string>& first, std::size_t emptyPlaces) {
  std::vector<std::string> names = first;
  names.insert(names.end(), emptyPlaces, "ZZZZZ");
  return names;
}

std::vector<std::string> PlaceNames(int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) {
    names.push_back("PLACE" + std::string(n < 10 ? "0" : "") + std::to_string(n));
  }
  return names;
}

TEST_F(PathOptionsScreenTest, Layout) {
  const std::vector<ShownScreen> screens = RunP("");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].Text(),
            "\n"
            "       PATH OPTIONS      FILE: PGMFL1.DAT     SELECTIONS MADE:   0\n"
            "\n"
            "A             HOMETOWN to ALPHA\n"
            "B             HOMETOWN to BRAVO\n"
            "C             HOMETOWN to CHARLIE\n"
            "D             HOMETOWN to ZZZZZ\n"
            "E             HOMETOWN to ZZZZZ\n"
            "F             HOMETOWN to ZZZZZ\n"
            "G             HOMETOWN to ZZZZZ\n"
            "H             HOMETOWN to ZZZZZ\n"
            "I             HOMETOWN to ZZZZZ\n"
            "J             HOMETOWN to ZZZZZ\n"
            "K             HOMETOWN to ZZZZZ\n"
            "L             HOMETOWN to ZZZZZ\n"
            "<M>UF/LUF to a Specified Point\n"
            "<N>ext Page of Data File\n"
            "<O>ther Data Files\n"
            "<P>oint-To-Point MUF/LUF\n"
            "<Q>uit Selections\n"
            "\n\n\n\n\n");
}

TEST_F(PathOptionsScreenTest, AShortTableShowsTheSameFirstPageOnN) {
  const std::vector<ShownScreen> screens = RunP("NN");
  ASSERT_EQ(screens.size(), 3u);
  const std::vector<std::string> firstPage = Names({"ALPHA", "BRAVO", "CHARLIE"}, 9);
  for (const ShownScreen& screen : screens) EXPECT_EQ(PageNames(screen), firstPage);
}

TEST_F(PathOptionsScreenTest, PagesThroughATableAndBackToItsFirstPage) {
  const std::vector<ShownScreen> screens = RunP("OCNN");
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_TRUE(TrimmedRow(screens[1], 2).starts_with("       PATH OPTIONS      FILE: CTYFL.DAT "));
  EXPECT_EQ(PageNames(screens[1]), PlaceNames(1, 12));
  EXPECT_EQ(PageNames(screens[2]), Names(PlaceNames(13, 15), 9));
  EXPECT_EQ(PageNames(screens[3]), PlaceNames(1, 12));
}

TEST_F(PathOptionsScreenTest, ATableWithoutEndRecordEndsAtItsCapacity) {
  // The states table of the fixture: 20 places filling its 20 records.
  const std::vector<ShownScreen> screens = RunP("OSNN");
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(PageNames(screens[2]), Names(PlaceNames(13, 20), 4));
  EXPECT_EQ(PageNames(screens[3]), PlaceNames(1, 12));
}

TEST_F(PathOptionsScreenTest, TheTableMenu) {
  device.terminal.PushKeys("OK");
  device.terminal.PushKey("Q");
  PathSelectionsCommand(device.console, paths, settings, tables);
  const std::vector<ShownScreen>& shown = device.terminal.Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].Text(),
            "   <N>ATIONS FILE\n\n"
            "   <S>TATES FILE\n\n"
            "   <C>ITIES FILE\n\n"
            "   <1> PROGRAMMED FILE #1\n\n"
            "   <2> PROGRAMMED FILE #2\n\n"
            "   <3> PROGRAMMED FILE #3\n\n"
            "   <4> PROGRAMMED FILE #4\n\n"
            "   <5> PROGRAMMED FILE #5\n\n"
            "   <K>EEP OLD FILE\n\n"
            "\n\n\n\n\n\n\n");
}

TEST_F(PathOptionsScreenTest, OThenKShowsTheFirstPageOfTheSameTable) {
  const std::vector<ShownScreen> screens = RunP("OCNOK");
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(PageNames(screens[2]), Names(PlaceNames(13, 15), 9));
  EXPECT_EQ(TrimmedRow(screens[3], 2), TrimmedRow(screens[1], 2));
  EXPECT_EQ(PageNames(screens[3]), PlaceNames(1, 12));
  EXPECT_EQ(paths.dataFile, DataFile::Cities);
}

TEST_F(PathOptionsScreenTest, TableKeysAndLabels) {
  const struct {
    const char* key;
    DataFile dataFile;
    const char* label;
  } cases[] = {
      {"N", DataFile::Nations, "NATFL.DAT"},      {"n", DataFile::Nations, "NATFL.DAT"},
      {"S", DataFile::States, "STSFL.DAT"},       {"s", DataFile::States, "STSFL.DAT"},
      {"C", DataFile::Cities, "CTYFL.DAT"},       {"c", DataFile::Cities, "CTYFL.DAT"},
      {"1", DataFile::Programmed1, "PGMFL1.DAT"}, {"3", DataFile::Programmed3, "PGMFL3.DAT"},
      {"5", DataFile::Programmed5, "PGMFL5.DAT"}, {"6", DataFile::Programmed5, "PGMFL5.DAT"},
      {"x", DataFile::Programmed5, "PGMFL5.DAT"}, {"K", DataFile::Programmed5, "PGMFL5.DAT"},
  };
  // Each case starts from the table the one before left: 6, x and K keep it.
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.terminal.PushKey("O");
    console.terminal.PushKey(c.key);
    console.terminal.PushKey("Q");
    PathSelectionsCommand(console.console, paths, settings, tables);
    EXPECT_EQ(paths.dataFile, c.dataFile) << c.key;
    EXPECT_NE(TrimmedRow(console.terminal.LastShown(), 2).find(std::string("FILE: ") + c.label),
              std::string::npos)
        << c.key;
  }
}

TEST_F(PathOptionsScreenTest, KeysThatMeanNothingRedrawTheScreen) {
  device.terminal.PushKey("Z");
  device.terminal.PushExtended(72);
  device.terminal.PushKey("?");
  const std::vector<ShownScreen> screens = RunP("");
  ASSERT_EQ(screens.size(), 4u);
  for (const ShownScreen& screen : screens) EXPECT_EQ(screen.Text(), screens[0].Text());
  EXPECT_EQ(ListNames(), std::vector<std::string>{});
}

TEST_F(PathOptionsScreenTest, TheNationsTableWithOnlyItsEndRecordIsAPageOfEmptyPlaces) {
  const std::vector<ShownScreen> screens = RunP("ON");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(PageNames(screens[1]), Names({}, 12));
}

}  // namespace
}  // namespace wavco
