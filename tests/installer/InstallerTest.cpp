#include "installer/Installer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "config/Configuration.h"
#include "console/Banner.h"
#include "platform/FileCalls.h"
#include "support/ExpectFatal.h"
#include "support/InstallerFixture.h"

namespace wavco {
namespace {

constexpr const char* FileName = "WAVCOPRE.CFG";

// An installation made earlier: colour, and reserved numbers in forms of their own.
constexpr const char* OldFile =
    "1,14,1\r\n\"OLDCALL\"\r\n\"OLD HOME\",10,20\r\n\"OLD DEFAULT\",30,40\r\n"
    "1.50,007,-2,2E1,.5,9\r\n";

// What the operator types at each question after the opening screen.
struct Answers {
  std::string monitorKeys = "C";
  std::string callSign = "MYCALL";
  std::string homeName = "HOMETOWN, ST";
  std::string homeLatitude = "29N";
  std::string homeLongitude = "98W";
  std::string defaultName = "LONDON, ENGLAND";
  std::string defaultLatitude = "51.5N";
  std::string defaultLongitude = ".125W";
};

bool IsBlank(const ScreenModel& screen) {
  for (const Cell& cell : screen.Cells()) {
    if (cell.character != ' ') return false;
  }
  return true;
}

void ExpectSameConfiguration(const Configuration& actual, const Configuration& expected) {
  EXPECT_EQ(actual.monitorType, expected.monitorType);
  EXPECT_EQ(actual.foreground, expected.foreground);
  EXPECT_EQ(actual.background, expected.background);
  EXPECT_EQ(actual.callSign, expected.callSign);
  EXPECT_EQ(actual.homeName, expected.homeName);
  EXPECT_EQ(actual.homeLatitude, expected.homeLatitude);
  EXPECT_EQ(actual.homeLongitude, expected.homeLongitude);
  EXPECT_EQ(actual.defaultName, expected.defaultName);
  EXPECT_EQ(actual.defaultLatitude, expected.defaultLatitude);
  EXPECT_EQ(actual.defaultLongitude, expected.defaultLongitude);
  EXPECT_EQ(actual.reserved, expected.reserved);
  EXPECT_EQ(actual.reservedText, expected.reservedText);
}

// The keys of a whole dialogue: the opening key, the monitor keys and the seven lines.
void PushDialogue(ScriptedTerminal& terminal, const Answers& answers,
                  const std::string& openingKey = "\r") {
  terminal.PushKey(openingKey);
  terminal.PushKeys(answers.monitorKeys);
  for (const std::string* line :
       {&answers.callSign, &answers.homeName, &answers.homeLatitude, &answers.homeLongitude,
        &answers.defaultName, &answers.defaultLatitude, &answers.defaultLongitude}) {
    terminal.PushLine(*line);
  }
}

class Installer : public ::testing::Test, public InstallerFixture {
 protected:
  void PushDialogue(const Answers& answers) { wavco::PushDialogue(terminal, answers); }

  void Run() { RunInstaller(console); }

  std::string File() const { return directory.Read(FileName); }
  std::vector<std::string> FileLines() const { return CrLfLines(File()); }
};

TEST_F(Installer, OpeningScreenRowByRowInTheFilesColours) {
  directory.Write(FileName, OldFile);
  terminal.PushKey("q");
  Run();
  ASSERT_EQ(terminal.Shown().size(), 1u);
  const ShownScreen& screen = terminal.Shown().front();
  std::vector<std::string> expected = BannerRows();
  const std::vector<std::string> below = {
      Framed("*"),
      Framed("*                INSTALLATION PROGRAM FOR WAVCOPRE"),
      Framed("*"),
      Framed("*     >>> THIS WILL OVERWRITE EXISTING CONFIGURATION FILE ! <<<"),
      Framed("*"),
      Framed("*"),
      Framed("*  PRESS <Q> TO QUIT"),
      Framed("*"),
      Framed("*  PRESS <ENTER> TO START NEW CONFIGURATION FILE"),
      Framed("*"),
      FrameRuleRow,
      "",
      "SELECTION:",
  };
  expected.insert(expected.end(), below.begin(), below.end());
  expected.resize(ScreenRows);
  EXPECT_EQ(TrimmedRows(screen), expected);
  EXPECT_EQ(screen.cursorRow, 20);
  EXPECT_EQ(screen.cursorColumn, 12);
  // 14 on 1: yellow on blue, over the whole cleared screen.
  EXPECT_EQ(screen.cells.front().attribute, 0x1E);
  EXPECT_EQ(screen.cells.back().attribute, 0x1E);
}

// At the opening screen only Q and q quit; every other key starts the dialogue like Enter.
TEST_F(Installer, OpeningKeys) {
  struct Case {
    std::string key;
    bool quits;
  };
  for (const Case& c : std::vector<Case>{{"q", true},
                                         {"Q", true},
                                         {"X", false},
                                         {"\r", false},
                                         {std::string{'\0', 72}, false}}) {
    SCOPED_TRACE("key code " + std::to_string(static_cast<int>(c.key.back())));
    InstallerFixture run;
    run.directory.Write(FileName, OldFile);
    if (c.quits) {
      run.terminal.PushKey(c.key);
    } else {
      Answers answers;
      answers.callSign = "NEWCALL";
      wavco::PushDialogue(run.terminal, answers, c.key);
    }
    RunInstaller(run.console);
    EXPECT_EQ(run.terminal.PendingKeys(), 0u);
    EXPECT_TRUE(IsBlank(run.console.Screen())) << "the program ends with a cleared screen";
    if (c.quits) {
      EXPECT_EQ(run.terminal.Shown().size(), 1u);
      EXPECT_EQ(run.directory.Read(FileName), OldFile);
    } else {
      EXPECT_EQ(TrimmedRow(run.terminal.Shown().at(1), 2),
                "     What Type Of Monitor   <C>olor   <M>onochrome");
      EXPECT_EQ(CrLfLines(run.directory.Read(FileName)).at(1), "\"NEWCALL\"");
    }
  }
}

// The first line of the written file after each monitor answer. Any other key asks again.
TEST_F(Installer, MonitorAnswers) {
  struct Case {
    std::string keys;
    std::string firstLine;
  };
  for (const Case& c : std::vector<Case>{{"C", "1,14,1"},
                                         {"c", "1,14,1"},
                                         {"M", "0,7,0"},
                                         {"m", "0,7,0"},
                                         {"x\r q1m", "0,7,0"}}) {
    SCOPED_TRACE("keys " + c.keys);
    InstallerFixture run;
    run.directory.Write(FileName, OldFile);
    Answers answers;
    answers.monitorKeys = c.keys;
    wavco::PushDialogue(run.terminal, answers);
    RunInstaller(run.console);
    EXPECT_EQ(CrLfLines(run.directory.Read(FileName)).at(0), c.firstLine);
    // The opening screen, then the question once per key up to the answer.
    int questions = 0;
    std::vector<std::string> question(ScreenRows);
    question[1] = "     What Type Of Monitor   <C>olor   <M>onochrome";
    for (const ShownScreen& screen : run.terminal.Shown()) {
      if (TrimmedRows(screen) == question) {
        ++questions;
      }
    }
    EXPECT_EQ(questions, static_cast<int>(c.keys.size()));
  }
}

TEST_F(Installer, DialogueRowsInTheOldColoursUntilTheWrite) {
  directory.Write(FileName, OldFile);
  terminal.PushKey("\r");
  terminal.PushKey("M");  // the new colours, 7 on 0, are not applied on these screens
  for (const char* line :
       {"MYCALL", "HOMETOWN, ST", "95N", "29N", "98W", "LONDON, ENGLAND", "51.5N", ".125W"}) {
    terminal.PushLine(line);
  }
  Run();
  // The screen at the last key, the Enter of the default longitude.
  const ShownScreen& screen = terminal.LastShown();
  std::vector<std::string> expected = {
      "", "     What Type Of Monitor   <C>olor   <M>onochrome",
      "", "     Enter Your CallSign <MYCALL>: ? MYCALL",
      "", "     Enter Your Location <HOMETOWN, ST>: HOMETOWN, ST",
      "", "     Enter Your Latitude <29N>: ? 95N",
      "", "     Enter Your Latitude <29N>: ? 29N",
      "", "     Enter Your Longitude <98W>: ? 98W",
      "", "     Enter Default MUF/LUF Location <HOMETOWN, ST>: LONDON, ENGLAND",
      "", "     Enter Default MUF/LUF latitude <29N> ? 51.5N",
      "", "     Enter Default MUF/LUF longitude <98W> ? .125W",
  };
  expected.resize(ScreenRows);
  EXPECT_EQ(TrimmedRows(screen), expected);
  EXPECT_EQ(screen.cells.front().attribute, 0x1E);
  EXPECT_EQ(screen.cells.back().attribute, 0x1E);
  EXPECT_EQ(FileLines().at(0), "0,7,0");
  EXPECT_TRUE(IsBlank(console.Screen()));
}

// The call sign is the first field of its line, a name the whole line; a double quote, which the
// file cannot hold inside a text, is stored as an apostrophe.
TEST_F(Installer, CallSignAndNames) {
  struct Case {
    std::string callSignTyped, homeNameTyped;
    std::string callSign, homeName;
  };
  for (const Case& c :
       std::vector<Case>{{"MYCALL,MORE TEXT", "HOMETOWN, ST", "MYCALL", "HOMETOWN, ST"},
                         {"  W5XYZ  ", " SAN ANTONIO, TX ", "W5XYZ  ", " SAN ANTONIO, TX "},
                         {"\"MY,CALL\" AND MORE", "\"QUOTED, NAME\"", "MY,CALL", "'QUOTED, NAME'"},
                         {"O\"NEIL", "JOE\"S PLACE", "O'NEIL", "JOE'S PLACE"},
                         {"", "", "", ""}}) {
    SCOPED_TRACE("call sign " + c.callSignTyped + ", name " + c.homeNameTyped);
    InstallerFixture run;
    run.directory.Write(FileName, OldFile);
    wavco::PushDialogue(run.terminal, {"C", c.callSignTyped, c.homeNameTyped, "29N", "98W",
                                       c.homeNameTyped, "29N", "98W"});
    RunInstaller(run.console);
    const std::vector<std::string> lines = CrLfLines(run.directory.Read(FileName));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "\"" + c.callSign + "\"");
    EXPECT_EQ(lines[2], "\"" + c.homeName + "\",29,98");
    EXPECT_EQ(lines[3], "\"" + c.homeName + "\",29,98");
    const Configuration read = ReadConfiguration(FileName);
    EXPECT_EQ(read.callSign, c.callSign);
    EXPECT_EQ(read.homeName, c.homeName);
    EXPECT_EQ(read.defaultName, c.homeName);
  }
}

TEST_F(Installer, ReservedNumbersAreCarriedOverByteForByte) {
  directory.Write(FileName, OldFile);
  PushDialogue(Answers{});
  Run();
  EXPECT_EQ(File(),
            "1,14,1\r\n\"MYCALL\"\r\n\"HOMETOWN, ST\",29,98\r\n\"LONDON, ENGLAND\",51.5,.125\r\n"
            "1.50,007,-2,2E1,.5,9\r\n");
}

// Every configuration the installer writes reads back to the values typed. The stored floats
// of 29.53, 0.05 and 179.99 are not exact in decimal; their 16-digit texts must still read
// back to the same floats.
TEST_F(Installer, WrittenFilesReadBackToTheTypedValues) {
  struct Case {
    Answers answers;
    std::string homeLine, defaultLine;
    float homeLatitude, homeLongitude, defaultLatitude, defaultLongitude;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {{"C", "MYCALL", "HOMETOWN, ST", "29N", "98W", "HOMETOWN, ST", "29N", "98W"},
       "\"HOMETOWN, ST\",29,98", "\"HOMETOWN, ST\",29,98",
       29.0f, 98.0f, 29.0f, 98.0f},
      // Monochrome, southern and eastern.
      {{"M", "VK3XYZ", "MELBOURNE, VIC", "33.5S", "70.25E", "CAPE TOWN", ".5s", "0e"},
       "\"MELBOURNE, VIC\",-33.5,-70.25", "\"CAPE TOWN\",-.5,0",
       -33.5f, -70.25f, -0.5f, 0.0f},
      {{"c", "K1ABC", "NORTH", "29.53N", "179.99E", "POLE", "90N", "180W"},
       "\"NORTH\",29.53000068664551,-179.9900054931641", "\"POLE\",90,180",
       29.53f, -179.99f, 90.0f, 180.0f},
      {{"m", "G3ABC", "SMALL", ".05N", "0.05w", "SOUTH POLE", "90S", "180E"},
       "\"SMALL\",5.000000074505806E-002,5.000000074505806E-002", "\"SOUTH POLE\",-90,-180",
       0.05f, 0.05f, -90.0f, -180.0f},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.homeLine);
    InstallerFixture run;
    run.directory.Write(FileName, OldFile);
    wavco::PushDialogue(run.terminal, c.answers);
    RunInstaller(run.console);
    const std::vector<std::string> lines = CrLfLines(run.directory.Read(FileName));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], c.homeLine);
    EXPECT_EQ(lines[3], c.defaultLine);

    const bool colour = c.answers.monitorKeys == "C" || c.answers.monitorKeys == "c";
    Configuration expected = ReadConfiguration(FileName);  // for the reserved numbers
    expected.monitorType = colour ? 1.0f : 0.0f;
    expected.foreground = colour ? 14.0f : 7.0f;
    expected.background = colour ? 1.0f : 0.0f;
    expected.callSign = c.answers.callSign;
    expected.homeName = c.answers.homeName;
    expected.homeLatitude = c.homeLatitude;
    expected.homeLongitude = c.homeLongitude;
    expected.defaultName = c.answers.defaultName;
    expected.defaultLatitude = c.defaultLatitude;
    expected.defaultLongitude = c.defaultLongitude;
    ExpectSameConfiguration(ReadConfiguration(FileName), expected);
    EXPECT_EQ(lines[4], "1.50,007,-2,2E1,.5,9");
  }
}

// With no file yet the installer starts from an empty configuration instead of stopping: its
// screen is white on black and the reserved numbers are written as 0.
TEST_F(Installer, WithoutAFileStartsFromAnEmptyConfiguration) {
  terminal.PushKey("q");
  Run();
  EXPECT_EQ(terminal.LastShown().cells.front().attribute, 0x07);
  EXPECT_EQ(TrimmedRow(terminal.LastShown(), 9),
            Framed("*                INSTALLATION PROGRAM FOR WAVCOPRE"));
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / FileName)) << "q creates no file";

  PushDialogue(Answers{});
  Run();
  EXPECT_EQ(File(),
            "1,14,1\r\n\"MYCALL\"\r\n\"HOMETOWN, ST\",29,98\r\n\"LONDON, ENGLAND\",51.5,.125\r\n"
            "0,0,0,0,0,0\r\n");
}

// A file that exists but cannot serve is still fatal, and nothing is shown or written.
TEST_F(Installer, DamagedFileStopsBeforeAnythingIsShown) {
  const std::string shortFile = "1,14,1\r\n\"MYCALL\"\r\n\"HOME\",29,98\r\n";
  directory.Write(FileName, shortFile);
  PushDialogue(Answers{});
  EXPECT_FATAL(Run(),
               "Input past end of file WAVCOPRE.CFG: it ends before all 16 configuration fields "
               "are read");
  EXPECT_TRUE(terminal.Shown().empty());
  EXPECT_EQ(File(), shortFile);
}

// Only a file that is not there starts afresh: one that cannot be opened, or that is no regular
// file, is fatal before anything is shown, and is left as it was.
TEST_F(Installer, AFileThatCannotBeReadIsFatal) {
  directory.Write(FileName, OldFile);
  FileCalls refused = SystemFileCalls();
  refused.openFile = [](const char*, int) {
    errno = EACCES;
    return -1;
  };
  const auto expectReport = [&](const char* report) {
    try {
      Run();
      ADD_FAILURE() << "no FatalError";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), report);
    }
  };
  {
    const ScopedFileCalls failing(refused);
    expectReport("Cannot open file WAVCOPRE.CFG: Permission denied");
  }
  EXPECT_EQ(File(), OldFile);
  std::filesystem::remove(directory.Path() / FileName);
  ASSERT_EQ(::mkfifo((directory.Path() / FileName).c_str(), 0600), 0);
  expectReport("Cannot read file WAVCOPRE.CFG: not a regular file");
  EXPECT_TRUE(terminal.Shown().empty());
  EXPECT_TRUE(std::filesystem::is_fifo(directory.Path() / FileName));
}

// Colours no screen can show do not stop the installer, which is how they are put right.
TEST_F(Installer, ImpossibleColoursInTheFileAreReplaced) {
  directory.Write(FileName,
                  "1,40,1\r\n\"OLDCALL\"\r\n\"OLD HOME\",10,20\r\n\"OLD DEFAULT\",30,40\r\n"
                  "0,0,0,0,0,0\r\n");
  PushDialogue(Answers{});
  Run();
  EXPECT_EQ(terminal.Shown().front().cells.front().attribute, 0x07);
  EXPECT_EQ(FileLines().at(0), "1,14,1");
}

// Until the answers are complete the old file is untouched; a failed write keeps it too.
TEST_F(Installer, OldFileSurvivesAStopAndAFailedWrite) {
  directory.Write(FileName, OldFile);
  terminal.PushKeys("\rC");
  for (const char* line : {"NEWCALL", "NEW HOME", "1N", "2W", "NEW DEFAULT", "3N"}) {
    terminal.PushLine(line);
  }
  EXPECT_THROW(Run(), ScriptExhausted);  // stopped at the last question
  EXPECT_EQ(File(), OldFile);

  FileCalls fullDisk = SystemFileCalls();
  fullDisk.writeBytes = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  const ScopedFileCalls failing(fullDisk);
  PushDialogue(Answers{});
  EXPECT_FATAL(Run(), "Cannot write file WAVCOPRE.CFG: No space left on device");
  // The program stops with the write announced on the screen, which the terminal was given
  // before the write began.
  EXPECT_EQ(TrimmedRow(console.Screen(), 1), "    *** WRITING CONFIGURATION FILE ***");
  ASSERT_EQ(terminal.ProgressShown().size(), 1u);
  EXPECT_EQ(TrimmedRow(terminal.ProgressShown()[0], 1), "    *** WRITING CONFIGURATION FILE ***");
  EXPECT_EQ(File(), OldFile);
}

// A configuration that is a link to one kept elsewhere stays a link, and the file it leads to
// is the one written; one marked read-only is kept as it is, with the report.
TEST_F(Installer, ALinkedFileStaysALinkAndAReadOnlyOneIsKept) {
  std::filesystem::create_directory(directory.Path() / "station");
  directory.Write("station/" + std::string(FileName), OldFile);
  std::filesystem::create_symlink(std::string("station/") + FileName, directory.Path() / FileName);
  PushDialogue(Answers{});
  Run();
  EXPECT_TRUE(std::filesystem::is_symlink(directory.Path() / FileName));
  EXPECT_EQ(FileLines().at(1), "\"MYCALL\"");
  EXPECT_EQ(directory.Read("station/" + std::string(FileName)), File());

  std::filesystem::remove(directory.Path() / FileName);
  directory.Write(FileName, OldFile);
  std::filesystem::permissions(directory.Path() / FileName, std::filesystem::perms::owner_read);
  PushDialogue(Answers{});
  EXPECT_FATAL(Run(), "Cannot write file WAVCOPRE.CFG: read-only (no write permission)");
  EXPECT_EQ(File(), OldFile);
}

}  // namespace
}  // namespace wavco
