#include "selection/ProgrammedFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "PathsFixture.h"
#include "platform/FileCalls.h"
#include "selection/SelectionFlows.h"
#include "support/ExpectFatal.h"
#include "support/WorkingDirectory.h"

namespace wavco {
namespace {

class RetainSelectionsTest : public testing::Test, public PathsFixture {
 protected:
  void SetUp() override {
    for (int number = 1; number <= 5; ++number) {
      directory.Write(ProgrammedFileName(number), LocationRecord("ZZZZ", "   0   0") + "\r\n");
    }
  }
  void Retain(const std::string& key) {
    device.terminal.PushKey(key);
    RetainSelections(device.console, paths, tables);
  }
  void SetList(const std::vector<Location>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) paths.selectionList[i] = entries[i];
    paths.selectionList[entries.size()].name = "ZZZZ";
  }
  // The names on the first page of a table shown by the path options screen.
  std::vector<std::string> FirstPageOf(const std::string& tableKey) {
    ScriptedConsole screen;
    screen.terminal.PushKey("O");
    screen.terminal.PushKey(tableKey);
    screen.terminal.PushKey("Q");
    PathState copy = paths;
    PathSelectionsCommand(screen.console, copy, settings, tables);
    std::vector<std::string> names;
    for (int row = 4; row <= 15; ++row) {
      names.push_back(TrimmedRow(screen.terminal.LastShown(), row).substr(26));
    }
    return names;
  }

  WorkingDirectory directory;
};

std::vector<std::string> WithEmptyPlaces(std::vector<std::string> names) {
  names.resize(12, "ZZZZZ");
  return names;
}

TEST_F(RetainSelectionsTest, ThePrompt) {
  Retain("\r");
  const ShownScreen& screen = device.terminal.LastShown();
  EXPECT_EQ(TrimmedRow(screen, 11), "SAVE TO WHICH PROGRAM FILE? <1/2/3/4/5>  <ENTER>=NO SAVE");
  EXPECT_EQ(screen.cursorRow, 11);
  EXPECT_EQ(screen.cursorColumn, 58);
  for (int row = 1; row <= 10; ++row) EXPECT_EQ(TrimmedRow(screen, row), "") << row;
}

TEST_F(RetainSelectionsTest, AnEmptyListWritesTheEndRecordAndFillers) {
  SetList({});
  paths.selectionList[0] = {"ZZZZ", 29, 98};
  Retain("1");
  const std::string bytes = directory.Read("PGMFL1.DAT");
  ASSERT_EQ(bytes.size(), 640u);
  EXPECT_EQ(bytes.substr(0, 40), Padded("ZZZZ") + "  29  98\r\n");
  EXPECT_EQ(bytes.substr(40, 40), Padded("ZZZZZ") + "  29  98\r\n");
  EXPECT_EQ(bytes.substr(560, 40), Padded("ZZZZZ") + "  29  98\r\n");
  EXPECT_EQ(bytes.substr(600, 40), Padded("\x1a\x1a") + "  29  98\r\n");
  EXPECT_EQ(FirstPageOf("1"), WithEmptyPlaces({}));
}

TEST_F(RetainSelectionsTest, ThreeEntriesReadBackThroughTheirTableCut) {
  SetList(
      {{"HOUSTON", 29.76f, 95.36f}, {"SYDNEY", -33.87f, -151.21f}, {"HALIFAX", 44.65f, 63.57f}});
  Retain("2");
  const LocationTable& table = tables.programmed[1];
  const struct {
    const char* name;
    float latitude, longitude;
  } readBack[] = {{"HOUSTON", 29, 95}, {"SYDNEY", -33, -151}, {"HALIFAX", 44, 63}};
  for (std::size_t i = 0; i < 3; ++i) {
    const Location entry = ParseLocationRecord(table.Record(i + 1));
    EXPECT_EQ(entry.name, Padded(readBack[i].name));
    EXPECT_EQ(entry.latitude, readBack[i].latitude) << readBack[i].name;
    EXPECT_EQ(entry.longitude, readBack[i].longitude) << readBack[i].name;
  }
  EXPECT_EQ(FirstPageOf("2"), WithEmptyPlaces({"HOUSTON", "SYDNEY", "HALIFAX"}));
  // The other files are untouched, and so is the list.
  EXPECT_EQ(directory.Read("PGMFL1.DAT"), LocationRecord("ZZZZ", "   0   0") + "\r\n");
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"HOUSTON", "SYDNEY", "HALIFAX"}));
}

TEST_F(RetainSelectionsTest, SavingTwiceGivesTheSameBytes) {
  SetList({{"HOUSTON", 29.76f, 95.36f}, {"TINY, ST", 0.05f, -0.05f}});
  Retain("3");
  const std::string first = directory.Read("PGMFL3.DAT");
  Retain("3");
  EXPECT_EQ(directory.Read("PGMFL3.DAT"), first);
  const Location tiny = ParseLocationRecord(tables.programmed[2].Record(2));
  EXPECT_EQ(tiny.name, Padded("TINY; ST"));
  EXPECT_FLOAT_EQ(tiny.latitude, 0.05f);
  EXPECT_FLOAT_EQ(tiny.longitude, -0.05f);
}

TEST_F(RetainSelectionsTest, KeysOtherThanOneToFiveWriteNothing) {
  const auto before = directory.Read("PGMFL1.DAT");
  for (const std::string key : {"\r", "N", "n", "x", "0", "6"}) {
    Retain(key);
    for (int number = 1; number <= 5; ++number) {
      EXPECT_EQ(directory.Read(ProgrammedFileName(number)), before) << "key " << key;
    }
  }
  device.terminal.PushExtended(59);
  RetainSelections(device.console, paths, tables);
  EXPECT_EQ(directory.Read("PGMFL1.DAT"), before);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
    ++files;
  }
  EXPECT_EQ(files, 5u);
}

TEST_F(RetainSelectionsTest, BytesAfterRecordSixteenSurvive) {
  const std::string tail = "AN OLDER RECORD SEVENTEEN               \r\n";
  directory.Write("PGMFL4.DAT", std::string(640, 'o') + tail);
  Retain("4");
  const std::string bytes = directory.Read("PGMFL4.DAT");
  ASSERT_EQ(bytes.size(), 640 + tail.size());
  EXPECT_EQ(bytes.substr(640), tail);
  EXPECT_EQ(bytes.substr(0, 40), Padded("LONDON") + " 51. .10\r\n");
}

TEST_F(RetainSelectionsTest, AnOldTailOfMegabytesIsCarriedOverWhole) {
  std::string tail;
  for (int i = 0; tail.size() < (3u << 20); ++i) tail += "OLD RECORD " + std::to_string(i) + "\r\n";
  directory.Write("PGMFL4.DAT", std::string(640, 'o') + tail);
  Retain("4");
  const std::string bytes = directory.Read("PGMFL4.DAT");
  ASSERT_EQ(bytes.size(), 640 + tail.size());
  EXPECT_TRUE(bytes.compare(640, std::string::npos, tail) == 0);
}

TEST_F(RetainSelectionsTest, TheTableIsReloadedUpToPositionFifteen) {
  LocationTable& table = tables.programmed[4];
  for (std::string& record : table.records) record = "OLD";
  Retain("5");
  EXPECT_EQ(table.Record(1), Padded("LONDON") + " 51. .10");
  // The marker and fillers carry the coordinates stored at the marker's list position.
  EXPECT_EQ(table.Record(2), Padded("ZZZZ") + "   0   0");
  EXPECT_EQ(table.Record(15), Padded("ZZZZZ") + "   0   0");
  // The end-of-file record stops the reading; positions beyond 15 are not the file's.
  EXPECT_EQ(table.Record(16), "OLD");
}

TEST_F(RetainSelectionsTest, AFailedWriteKeepsTheOldFileAndIsFatal) {
  const std::string old = directory.Read("PGMFL2.DAT");
  const LocationTable tableBefore = tables.programmed[1];
  FileCalls failing = SystemFileCalls();
  failing.writeBytes = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  {
    ScopedFileCalls scoped(failing);
    device.terminal.PushKey("2");
    EXPECT_FATAL(RetainSelections(device.console, paths, tables),
                 "Cannot write file PGMFL2.DAT: No space left on device");
  }
  EXPECT_EQ(directory.Read("PGMFL2.DAT"), old);
  EXPECT_EQ(tables.programmed[1].records, tableBefore.records);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
    ++files;
  }
  EXPECT_EQ(files, 5u) << "no temporary file is left behind";
}

TEST_F(RetainSelectionsTest, AFileThatIsNotAFileIsFatal) {
  // A directory in place of the file stops root as well as anyone.
  std::filesystem::remove(directory.Path() / "PGMFL1.DAT");
  std::filesystem::create_directory(directory.Path() / "PGMFL1.DAT");
  device.terminal.PushKey("1");
  EXPECT_FATAL(RetainSelections(device.console, paths, tables),
               "Cannot read file PGMFL1.DAT: Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(directory.Path() / "PGMFL1.DAT"));
}

// The old file is looked for through the file seam: one that cannot be opened, or that has
// become a FIFO, stops the program before anything is written.
TEST_F(RetainSelectionsTest, AnOldFileThatCannotBeReadIsFatal) {
  const std::string old = directory.Read("PGMFL1.DAT");
  FileCalls refused = SystemFileCalls();
  refused.openFile = [](const char*, int) {
    errno = EACCES;
    return -1;
  };
  const auto expectReport = [&](const char* report) {
    device.terminal.PushKey("1");
    try {
      RetainSelections(device.console, paths, tables);
      FAIL() << "no FatalError";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), report);
    }
  };
  {
    ScopedFileCalls scoped(refused);
    expectReport("Cannot open file PGMFL1.DAT: Permission denied");
  }
  EXPECT_EQ(directory.Read("PGMFL1.DAT"), old);
  std::filesystem::remove(directory.Path() / "PGMFL1.DAT");
  ASSERT_EQ(::mkfifo((directory.Path() / "PGMFL1.DAT").c_str(), 0600), 0);
  expectReport("Cannot read file PGMFL1.DAT: not a regular file");
  EXPECT_TRUE(std::filesystem::is_fifo(directory.Path() / "PGMFL1.DAT"));
}

TEST_F(RetainSelectionsTest, AMissingFileIsCreated) {
  std::filesystem::remove(directory.Path() / "PGMFL5.DAT");
  Retain("5");
  EXPECT_EQ(directory.Read("PGMFL5.DAT").size(), 640u);
}

class ViewSelectionsTest : public testing::Test, public PathsFixture {
 protected:
  const ShownScreen& View() {
    device.terminal.PushLine("ANYTHING");
    ViewSelections(device.console, paths);
    EXPECT_EQ(device.terminal.PendingKeys(), 0u);
    return device.terminal.LastShown();
  }
};

TEST_F(ViewSelectionsTest, TwelveEntries) {
  for (std::size_t i = 0; i < 12; ++i) {
    paths.selectionList[i] = {"PLACE " + std::to_string(i + 1), 1, 2};
  }
  paths.selectionList[12].name = "ZZZZ";
  const ShownScreen& screen = View();
  EXPECT_EQ(TrimmedRow(screen, 1), "");
  EXPECT_EQ(TrimmedRow(screen, 2), "     SELECTED PATHS");
  EXPECT_EQ(TrimmedRow(screen, 3), "");
  for (int i = 1; i <= 12; ++i) {
    const std::string letter(1, static_cast<char>('A' + i - 1));
    EXPECT_EQ(TrimmedRow(screen, 3 + i), letter + "        PLACE " + std::to_string(i));
  }
  EXPECT_EQ(TrimmedRow(screen, 16), "");
  EXPECT_EQ(TrimmedRow(screen, 17), "PRESS <ENTER> TO CONTINUE ? ANYTHING");
}

TEST_F(ViewSelectionsTest, OneEntry) {
  const ShownScreen& screen = View();
  EXPECT_EQ(TrimmedRow(screen, 4), "A        LONDON");
  EXPECT_EQ(TrimmedRow(screen, 5), "");
  EXPECT_EQ(TrimmedRow(screen, 6), "PRESS <ENTER> TO CONTINUE ? ANYTHING");
}

TEST_F(ViewSelectionsTest, AnEmptyList) {
  paths.selectionList[0].name = "ZZZZ";
  const ShownScreen& screen = View();
  EXPECT_EQ(TrimmedRow(screen, 4), ">> NO PATHS SELECTED <<");
  EXPECT_EQ(TrimmedRow(screen, 5), "");
  EXPECT_EQ(TrimmedRow(screen, 6), "");
  EXPECT_EQ(TrimmedRow(screen, 7), "PRESS <ENTER> TO CONTINUE ? ANYTHING");
}

}  // namespace
}  // namespace wavco
