// Malformed configuration and data files through the real start-up and every menu command:
// each gives either a working program or the fatal report that names the file (or, for
// impossible colours, the colour report), and no screen or printed page shows a number that
// is not finite.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "RobustnessFixture.h"
#include "installer/Installer.h"
#include "support/ExpectFatal.h"

namespace wavco {
namespace {

enum class Outcome { Runs, FatalNamingFile, ColourReport };

// What a case gives: the outcome and, when the program stops, its exact report.
struct Expected {
  Outcome outcome = Outcome::Runs;
  std::string report;
};

const Expected Runs{};
const Expected PastEnd{Outcome::FatalNamingFile,
                       "Input past end of file WAVCOPRE.CFG: it ends before all 16 configuration "
                       "fields are read"};
// The colour report for the two numbers as the plain number form writes them.
Expected Colours(const std::string& numbers) {
  return {Outcome::ColourReport, "Impossible colours: " + numbers +
                                     " (the foreground must be 0 to 31, the background 0 to 15)"};
}

struct BadFiles {
  std::string name;
  // The files that replace the shipped ones: name and bytes.
  std::vector<std::pair<std::string, std::string>> files;
  Expected expected = Runs;

  bool IsConfiguration() const { return files.front().first == ConfigurationFileName; }
};

void PrintTo(const BadFiles& bad, std::ostream* out) { *out << bad.name; }

// What each committed case in corpus/ gives.
const std::map<std::string, Expected> CommittedOutcomes = {
    {"cfg_empty", PastEnd},
    {"cfg_blank_lines", PastEnd},
    {"cfg_fifteen_fields", PastEnd},
    {"cfg_unclosed_quote", PastEnd},
    {"cfg_no_final_line_end", Runs},
    {"cfg_cr_only", Runs},
    {"cfg_lf_only", Runs},
    {"cfg_stray_quote", Runs},
    {"cfg_nul_bytes", Runs},
    {"cfg_cp437_bytes", Runs},
    {"cfg_code26_mid_file", Runs},
    {"cfg_numbers_with_junk", Runs},
    {"cfg_huge_coordinates", Runs},
    {"cfg_huge_latitude_to_a_pole", Runs},
    {"cfg_negative_coordinates", Runs},
    {"cfg_tiny_values", Runs},
    {"cfg_fields_past_255", Runs},
    {"cfg_colour_edges", Runs},
    {"cfg_colour_foreground_32", Colours("foreground 32, background 1")},
    {"cfg_colour_background_negative", Colours("foreground 14, background -1")},
    // 1E39 is beyond the 32-bit range and reads as its largest value.
    {"cfg_colour_huge", Colours("foreground 3.402823466385289E+038, background 1")},
    {"cfg_colour_rounds_out", Colours("foreground 31.5, background 1")},
    {"nat_empty", Runs},
    {"nat_no_end_record", Runs},
    {"nat_truncated_records", Runs},
    {"nat_junk_coordinates", Runs},
    {"nat_nul_cp437_bytes", Runs},
    {"nat_unclosed_quote", Runs},
    {"nat_quotes_and_commas", Runs},
    {"pgm_overfull_and_junk", Runs},
    {"sun_empty", Runs},
    {"sun_huge_number", Runs},
    {"sun_no_end_record", Runs},
    {"sun_junk_records", Runs},
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

const std::string Megabyte(1 << 20, 'A');

// Cases made from the shipped files: lines of a megabyte and other line ends.
std::vector<BadFiles> GeneratedCases() {
  const std::string config = Shipped("WAVCOPRE.CFG");
  const std::string cities = Shipped("CTYFL200.DAT");
  const std::string nations = Shipped("NATFL200.DAT");
  return {
      {"cfg_megabyte_call_sign", {{"WAVCOPRE.CFG", Replaced(config, "N0CALL", Megabyte)}}},
      {"cfg_megabyte_blanks_before_a_field",
       {{"WAVCOPRE.CFG", Replaced(config, "\"N0CALL\"", std::string(1 << 20, ' ') + "X")}}},
      {"cfg_megabyte_number_run",
       {{"WAVCOPRE.CFG",
         Replaced(config, "0,0,0,0,0,0", "0,0,0,0,0," + std::string(1 << 20, '7'))}}},
      {"cfg_megabyte_unclosed_quote",
       {{"WAVCOPRE.CFG", Replaced(config, "\"LONDON, ENGLAND\"", "\"" + Megabyte)}},
       PastEnd},
      {"cty_megabyte_line", {{"CTYFL200.DAT", Megabyte + "\r\n" + cities}}},
      {"cty_megabyte_unclosed_quote", {{"CTYFL200.DAT", "\"" + Megabyte + "\r\n" + cities}}},
      {"cty_cr_only", {{"CTYFL200.DAT", Replaced(cities, "\r\n", "\r")}}},
      {"nat_lf_only", {{"NATFL200.DAT", Replaced(nations, "\r\n", "\n")}}},
      {"nat_code26_mid_file",
       {{"NATFL200.DAT", nations.substr(0, 400) + "\x1a" + nations.substr(400)}}},
  };
}

std::vector<BadFiles> CommittedCases() {
  std::vector<BadFiles> cases;
  for (const auto& [name, expected] : CommittedOutcomes) {
    BadFiles bad{name, {}, expected};
    for (const auto& entry : std::filesystem::directory_iterator(CorpusPath(name, ""))) {
      const std::string file = entry.path().filename().string();
      bad.files.emplace_back(file, ReadCorpusFile(name, file));
    }
    std::sort(bad.files.begin(), bad.files.end());
    cases.push_back(std::move(bad));
  }
  return cases;
}

std::vector<BadFiles> AllCases() {
  std::vector<BadFiles> cases = CommittedCases();
  for (BadFiles& generated : GeneratedCases()) cases.push_back(std::move(generated));
  return cases;
}

std::vector<BadFiles> ConfigurationCases() {
  std::vector<BadFiles> cases = AllCases();
  std::erase_if(cases, [](const BadFiles& bad) { return !bad.IsConfiguration(); });
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<BadFiles>& param) { return param.param.name; }

// The key of the table-of-files menu that opens the table a bad file fills.
char TableKey(const BadFiles& bad) {
  const std::string& file = bad.files.front().first;
  if (file.rfind("CTYFL", 0) == 0) return 'C';
  if (file.rfind("STSFL", 0) == 0) return 'S';
  if (file.rfind("PGMFL", 0) == 0) return file[5];
  return 'N';
}

// The label the path options screen shows for that table.
std::string TableLabel(char tableKey) {
  switch (tableKey) {
    case 'C':
      return "CTYFL.DAT";
    case 'S':
      return "STSFL.DAT";
    case 'N':
      return "NATFL.DAT";
    default:
      return std::string("PGMFL") + tableKey + ".DAT";
  }
}

// Every command of the main menu: the settings dialogues, the charts (on screen and printed),
// the path options screen with its pages and other tables, point-to-point entry, retain and
// view. The last step picks the first entry of the bad table in diurnal-chart mode; it ends
// with Q whether that place was empty or opened the chart.
Keys EveryCommand(char tableKey) {
  const std::string table(1, tableKey);
  return Typed("O") + Line("") + Typed("MN") + Line("") + Line("") + Typed("D") + Line("08/15/88") +
         Typed("MN") + Line("") + Line("") + Typed("C") + Line("14.07") + Typed("F") + Line("150") +
         Typed("S") + Line("100") + Typed("T") + Line("1230") + Typed("V") + Line("") +
         Typed("PNNO" + table + "ABNCO1AQ") + Typed("V") + Line("") + Typed("O") + Line("") +
         Typed("R3PO3AQ") + Typed("HO") + Line("") + Typed("MNH") + Typed("MYM") + Line("30S") +
         Line("100E") + Line("") + Line("") + Typed("PP") + Line("30N") + Line("100W") +
         Line("30S") + Line("100E") + Line("") + Line("") + Typed("MYO" + table + "A") + Line("") +
         Line("") + Typed("Q") + Line("") + Line("") + Typed("Q");
}

// Titles of the screens the script must have reached.
const char* const VisitedScreens[] = {"CURRENT FREQUENCY IS:",
                                      "CURRENT DATE IS:",
                                      "SOLAR RADIO FLUX IS CURRENTLY:",
                                      "CURRENT SUNSPOT NUMBER (SSN) IS:",
                                      "TIME IS SET TO:",
                                      "SELECTED PATHS",
                                      "PATH OPENINGS CHART",
                                      "DIURNAL SKYCALC/LUF CHART",
                                      "PATH OPTIONS",
                                      "<K>EEP OLD FILE",
                                      "SAVE TO WHICH PROGRAM FILE?",
                                      "MAKE NEW SELECTION",
                                      "Enter receiver longitude",
                                      "Enter transmitter latitude"};

bool AnyScreenContains(const ScriptedTerminal& terminal, const std::string& text) {
  return std::any_of(terminal.Shown().begin(), terminal.Shown().end(),
                     [&](const ShownScreen& screen) { return ScreenContains(screen, text); });
}

class BadFilesTest : public ::testing::TestWithParam<BadFiles> {};
class BadConfigurationTest : public ::testing::TestWithParam<BadFiles> {};

TEST_P(BadFilesTest, WavcopreRunsOrStopsWithTheReport) {
  const BadFiles& bad = GetParam();
  ProgramRun run;
  for (const auto& [file, bytes] : bad.files) run.directory.Write(file, bytes);
  Push(run.terminal, EveryCommand(TableKey(bad)));

  const auto runProgram = [&] {
    run.Start();
    run.RunMenu();
  };
  if (bad.expected.outcome != Outcome::Runs) {
    EXPECT_FATAL(runProgram(), bad.expected.report);
    EXPECT_TRUE(run.terminal.Shown().empty()) << "a screen was shown before the report";
    return;
  }
  runProgram();

  EXPECT_EQ(NonFiniteText(run.terminal, run.printer), "");
  for (const char* title : VisitedScreens) {
    EXPECT_TRUE(AnyScreenContains(run.terminal, title)) << title;
  }
  EXPECT_TRUE(AnyScreenContains(run.terminal, "FILE: " + TableLabel(TableKey(bad))));
  EXPECT_TRUE(ScreenContains(run.terminal.LastShown(), "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>"));
  EXPECT_FALSE(run.printer.Jobs().empty());
  // The settings the dialogues set, whatever the files held.
  const PredictionSettings& settings = run.program.settings;
  EXPECT_EQ(settings.frequencyMhz, 14.069f);
  EXPECT_EQ(settings.month, 8);
  EXPECT_EQ(settings.day, 15);
  EXPECT_EQ(settings.year, 1988);
  EXPECT_EQ(settings.dayOfYear, 228);
  EXPECT_EQ(settings.sunspotNumber, 100);
  EXPECT_EQ(settings.solarFlux, 145);
  EXPECT_EQ(settings.hourUtc, 12);
  EXPECT_EQ(settings.minuteUtc, 30);
}

// The installer reads the same file: the same report for a damaged file; impossible colours
// are what it is run to put right, so it shows its opening screen in white on black.
TEST_P(BadConfigurationTest, WavcosetOpensOrStopsWithTheReport) {
  const BadFiles& bad = GetParam();
  ProgramRun run;
  for (const auto& [file, bytes] : bad.files) run.directory.Write(file, bytes);
  const std::string before = run.directory.Read(ConfigurationFileName);
  run.terminal.PushKey("q");
  if (bad.expected.outcome == Outcome::FatalNamingFile) {
    EXPECT_FATAL(RunInstaller(run.console, ConfigurationFileName), bad.expected.report);
    return;
  }
  RunInstaller(run.console, ConfigurationFileName);
  EXPECT_TRUE(ScreenContains(run.terminal.LastShown(), "INSTALLATION PROGRAM FOR WAVCOPRE"));
  EXPECT_EQ(run.directory.Read(ConfigurationFileName), before);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadFilesTest, ::testing::ValuesIn(AllCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Corpus, BadConfigurationTest, ::testing::ValuesIn(ConfigurationCases()),
                         CaseName);

// The check above finds the forms a value that is not finite is printed in.
TEST(BadFilesCheck, SeesNumbersThatAreNotFinite) {
  for (const float value :
       {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
    ProgramRun run;
    run.console.PrintText("Flux:");
    run.console.PrintNumber(value);
    run.terminal.PushKey("x");
    run.console.WaitKey();
    EXPECT_NE(NonFiniteText(run.terminal, run.printer), "");
    run.console.PrinterText("SSN");
    run.console.PrinterUsing("##.#", value);
    EXPECT_NE(NonFiniteText(ScriptedTerminal{}, run.printer), "");
  }
}

TEST(BadFilesCorpus, EveryCommittedCaseHasAnOutcome) {
  for (const auto& entry : std::filesystem::directory_iterator(CorpusPath("", ""))) {
    EXPECT_TRUE(CommittedOutcomes.count(entry.path().filename().string()))
        << entry.path().filename();
  }
}

// The shipped configuration cut after every byte: every cut before the last field's first
// character leaves fewer than 16 fields and stops with the report; the rest run.
TEST(TruncatedConfiguration, EveryCutStopsWithTheReportOrRuns) {
  const std::string config = Shipped("WAVCOPRE.CFG");
  const std::size_t lastFieldStart = config.rfind(',') + 1;
  for (std::size_t length = 0; length < config.size(); ++length) {
    SCOPED_TRACE("cut after " + std::to_string(length) + " bytes");
    ProgramRun run;
    run.directory.Write(ConfigurationFileName, config.substr(0, length));
    Push(run.terminal, EveryCommand('N'));
    if (length <= lastFieldStart) {
      EXPECT_FATAL(run.Start(), PastEnd.report);
    } else {
      run.Start();
      run.RunMenu();
      EXPECT_EQ(NonFiniteText(run.terminal, run.printer), "");
    }
  }
}

}  // namespace
}  // namespace wavco
