#include "shell/MainMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/FatalError.h"
#include "support/ScreenRows.h"

namespace wavco {
namespace {

std::vector<std::string> ExpectedMenu() {
  std::vector<std::string> rows = BannerRows();
  const std::vector<std::string> settings = {
      Framed("*"),
      Framed("*  <C>hannel Selection        FREQ:   4.030 MHZ"),
      Framed("*  <D>ate of Prediction       DATE:   27  JUL  88"),
      Framed("*  <F>lux (10.7CM SOLAR)      FLUX:   132"),
      Framed("*  <H>ardcopy Toggle          PRINTER: OFF"),
      Framed("*  <P>ath Selections          for MYCALL"),
      Framed("*  <S>unspot Number (SSN)     SSN:   85"),
      Framed("*  <T>ime of Day (UTC)        TIME:  0001"),
      Framed("*  <M>UF/LUF Diurnal Chart    NOW: LONDON"),
      Framed("*  <O>pen Paths Chart"),
      Framed("*  <Q>uit Program"),
      Framed("*  <R>etain Path Selections in Program File"),
      Framed("*  <V>iew Path Selections"),
      Framed("*"),
      FrameRuleRow,
      "",
      "         SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>",
      "",
  };
  rows.insert(rows.end(), settings.begin(), settings.end());
  return rows;
}

class MainMenu : public ::testing::Test, public ShellFixture {
 protected:
  void SetUp() override { Start(); }

  void RunUntilQuit(const std::string& keys) { RunMenu(keys); }
};

// The loading message reaches the terminal before the files are read: it stands there when
// a missing file stops the program.
TEST(StartUp, ShowsTheLoadingMessageBeforeReadingTheFiles) {
  ShellFixture shell;
  std::filesystem::remove(shell.directory.Path() / "CTYFL200.DAT");
  EXPECT_THROW(shell.Start(), FatalError);
  ASSERT_EQ(shell.terminal.ProgressShown().size(), 1u);
  EXPECT_EQ(TrimmedRow(shell.terminal.ProgressShown()[0], 2), "    >>>   LOADING DATA FILES   <<<");
  EXPECT_TRUE(shell.terminal.Shown().empty());
}

TEST_F(MainMenu, ShowsTheSettingsOfStartUpRowByRow) {
  RunUntilQuit("");
  const ShownScreen& menu = terminal.Shown().front();
  EXPECT_EQ(TrimmedRows(menu), ExpectedMenu());
  // The cursor waits after the selection prompt.
  EXPECT_EQ(menu.cursorRow, 24);
  EXPECT_EQ(menu.cursorColumn, 10 + 37);
  EXPECT_EQ(program.settings.dayOfYear, 209);
  EXPECT_EQ(program.settings.monthText, "JUL");
}

TEST_F(MainMenu, UnlistedAndExtendedKeysDrawTheSameMenuAgain) {
  terminal.PushKeys("x1\r");
  terminal.PushExtended(72);
  RunUntilQuit("");
  ASSERT_EQ(terminal.Shown().size(), 5u);
  for (const ShownScreen& screen : terminal.Shown()) {
    EXPECT_EQ(TrimmedRows(screen), ExpectedMenu());
  }
}

TEST_F(MainMenu, HardcopyTogglesWithEitherCase) {
  RunUntilQuit("Hh");
  const std::vector<ShownScreen>& shown = terminal.Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NE(TrimmedRows(shown[1])[11].find("PRINTER: ON"), std::string::npos);
  EXPECT_EQ(TrimmedRows(shown[2]), ExpectedMenu());
  EXPECT_FALSE(program.settings.hardcopy);
}

TEST_F(MainMenu, QuitEndsWithAClearedScreen) {
  RunUntilQuit("");
  for (int row = 1; row <= ScreenRows; ++row) {
    EXPECT_EQ(console.Screen().RowText(row), std::string(80, ' ')) << "row " << row;
  }
  EXPECT_EQ(terminal.PendingKeys(), 0u);
}

TEST_F(MainMenu, LowerCaseQuitsToo) {
  terminal.PushKey("q");
  ShowMainMenu(program);
  EXPECT_EQ(terminal.Shown().size(), 1u);
}

TEST_F(MainMenu, LongCallSignMovesTheClosingStarToTheNextRow) {
  program.settings.callSign = std::string(36, 'K');
  RunUntilQuit("");
  const std::vector<std::string> rows = TrimmedRows(terminal.Shown().front());
  // The call sign fills columns 39 to 74 and leaves the cursor on column 75, so the Tab to
  // column 75 starts a new row first.
  EXPECT_EQ(rows[12], "    *  <P>ath Selections          for " + std::string(36, 'K'));
  EXPECT_EQ(rows[13], std::string(74, ' ') + "*");
  EXPECT_EQ(rows[14], Framed("*  <S>unspot Number (SSN)     SSN:   85"));
  EXPECT_EQ(rows[23], "");
  EXPECT_EQ(rows[24], "         SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>");
}

TEST_F(MainMenu, ShowsTheCurrentSelectionAgainAfterTheReceiverChanged) {
  program.paths.currentPath.receiver = {"ELSEWHERE", 1, 2};
  RunUntilQuit("");
  EXPECT_EQ(TrimmedRows(terminal.Shown().front())[15],
            Framed("*  <M>UF/LUF Diurnal Chart    NOW: LONDON"));
  EXPECT_EQ(program.paths.currentPath.receiver.name, "LONDON");
}

}  // namespace
}  // namespace wavco
