/*
 * Checks the choice of the data folder, the report given when there is none, and the name of the
 * user's own folder. Each test walks a table of cases and hands the clues over as plain values, so
 * it sets no environment variable and creates no file. A failed row is reported with its
 * description and the remaining rows still run.
 */
#include "questions/DataFolder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/FatalError.h"

namespace wavco {
namespace {

constexpr const char* Shared = "/usr/share/wavco";
constexpr const char* User = "/home/op/.local/share/wavco";

TEST(ChooseDataFolder, TakesTheFirstOfTheOptionTheEnvironmentHereAndTheUsersFolder) {
  struct Case {
    const char* what;
    DataFolderClues clues;
    std::string folder;
  };
  // Rows keep lower-ranked clues filled in, so they test rank and not mere absence: the first has
  // all of them, yet "given" wins.
  const Case cases[] = {
      {"--data first", {"given", "environment", true, User, true}, "given"},
      {"--data even where it holds nothing", {"given", "", false, User, false}, "given"},
      {"then $WAVCO_DATA", {"", "environment", true, User, true}, "environment"},
      {"then here, with a configuration", {"", "", true, User, true}, ""},
      {"then the user's folder", {"", "", false, User, true}, User},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseDataFolder(c.clues, Shared), c.folder) << c.what;
  }
}

TEST(ChooseDataFolder, WithoutAnyTheReportSaysWhereItLookedAndHowToMakeOne) {
  struct Case {
    const char* what;
    DataFolderClues clues;
    std::string report;
  };
  // The report is compared whole, line break included. The second row's last clue replaces the
  // file names in the text; the first row omits it and gets WAVCOPRE.CFG.
  const Case cases[] = {
      {"a user's folder without a configuration",
       {"", "", false, User, false},
       "no data folder: no --data DIR, no $WAVCO_DATA, and no WAVCOPRE.CFG in the current "
       "directory or in /home/op/.local/share/wavco\nwavco: run 'wavco init' to make "
       "/home/op/.local/share/wavco from the shipped files in /usr/share/wavco, then wavcoset "
       "there"},
      {"no home",
       {"", "", false, "", false, "WAVCOPRE.CFG or SUNSPOT.DAT"},
       "no data folder: no --data DIR, no $WAVCO_DATA, and no WAVCOPRE.CFG or SUNSPOT.DAT in the "
       "current directory (no home folder: $HOME is not set)\nwavco: run 'wavco init DIR' to make "
       "DIR "
       "from the shipped files in /usr/share/wavco, then wavcoset there"},
  };
  for (const Case& c : cases) {
    try {
      ChooseDataFolder(c.clues, Shared);
      // Reached when the call returns instead of throwing; without it such a row would pass
      // unnoticed.
      ADD_FAILURE() << c.what << ": no report";
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()), c.report) << c.what;
    }
  }
}

TEST(UserDataFolderOf, AnAbsoluteXdgDataHomeElseTheHomesLocalShare) {
  struct Case {
    std::string xdgDataHome;
    std::string home;
    std::string folder;
  };
  // A slash at the end is not doubled: "/data/op/" gives "/data/op/wavco", and the home "/" gives
  // "/.local/share/wavco".
  const Case cases[] = {
      {"/data/op", "/home/op", "/data/op/wavco"},
      {"/data/op/", "/home/op", "/data/op/wavco"},
      {"", "/home/op", "/home/op/.local/share/wavco"},
      // A relative $XDG_DATA_HOME is ignored.
      {"relative/share", "/home/op", "/home/op/.local/share/wavco"},
      {"", "/", "/.local/share/wavco"},
      {"", "", ""},
      {"/data/op", "", "/data/op/wavco"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserDataFolderOf(c.xdgDataHome, c.home), c.folder)
        << "XDG_DATA_HOME=" << c.xdgDataHome << " HOME=" << c.home;
  }
}

}  // namespace
}  // namespace wavco
