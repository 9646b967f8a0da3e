// The command line's options against the declared parameters: every option that a command's
// --help lists is a declared one, shown with the declaration's help, and every default that a
// help line states is the declared default.

#include "cli/ParameterOptions.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "questions/QuestionParameters.h"
#include "support/WavcoRun.h"

namespace wavco {
namespace {

// The entries of a CLI11 help text ("  --freq MHZ      Operating ..."): each option's long name
// (or an argument's name) with its description.
std::map<std::string, std::string> HelpEntries(const std::string& help) {
  std::map<std::string, std::string> entries;
  static const std::regex entry(R"(^  (\S.*?)\s{2,}(\S.*)$)");
  static const std::regex longName(R"(--([a-z][a-z-]*))");
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    std::smatch parts;
    if (!std::regex_match(line, parts, entry)) continue;
    const std::string names = parts[1];
    std::smatch name;
    const std::string key =
        std::regex_search(names, name, longName) ? name[1].str() : names.substr(0, names.find(' '));
    entries[key] = parts[2];
  }
  return entries;
}

template <typename Q>
void CheckHelp(const std::vector<std::string>& command, const Parameters<Q>& parameters) {
  std::vector<std::string> arguments = command;
  arguments.push_back("--help");
  const test::WavcoRun run = test::RunWithShippedData(arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> entries = HelpEntries(run.out);
  entries.erase("help");
  // The subcommands a command lists are not its options.
  if (command.front() == "sunspots" && command.size() == 1) entries.erase("import");
  const std::string where = "wavco " + command.front() + (command.size() > 1 ? " import" : "");
  static const std::regex stated(R"(\(default: (.*)\)$)");
  for (const Parameter<Q>& parameter : parameters) {
    const ParameterFacts& facts = parameter.facts;
    if (!TakenBy(facts.doors, Doors::CommandLine)) continue;
    const auto shown = entries.find(facts.name);
    if (shown == entries.end()) {
      ADD_FAILURE() << where << " --help does not list its declared " << facts.name;
      continue;
    }
    std::string description = shown->second;
    EXPECT_EQ(description, HelpLine(facts))
        << where << " --help shows " << facts.name << " otherwise than it is declared";
    std::smatch claim;
    if (std::regex_search(description, claim, stated)) {
      EXPECT_EQ(claim[1].str(), facts.defaultText)
          << where << " --help says " << facts.name << " defaults to " << claim[1]
          << "; its declaration says " << facts.defaultText;
    }
    entries.erase(shown);
  }
  for (const auto& [name, description] : entries) {
    ADD_FAILURE() << where << " --help lists " << name << ", which its question does not declare";
  }
}

TEST(ParameterOptions, EveryCommandsHelpIsItsDeclaredParameters) {
  CheckHelp({"chart"}, ChartParameters());
  CheckHelp({"bands"}, BandsParameters());
  CheckHelp({"openings"}, OpeningsParameters());
  CheckHelp({"places"}, PlacesParameters());
  CheckHelp({"sunspots"}, SunspotsParameters());
  CheckHelp({"sunspots", "import"}, SunspotImportParameters());
  CheckHelp({"plot"}, PlotParameters());
  CheckHelp({"map"}, MapParameters());
  CheckHelp({"init"}, InitParameters());
}

TEST(ParameterOptions, RepeatedOptionsTakeOneValueEachTime) {
  // --table's value is one table; the place after it is an argument, the first far end.
  const test::WavcoRun run = test::RunWithShippedData(
      {"openings", "--table", "nations", "TOKYO", "--date", "2026-12-22", "--format", "csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::vector<std::string>> rows = test::CsvRecords(run.out);
  ASSERT_GT(rows.size(), 200u);
  EXPECT_EQ(rows[1][3], "TOKYO");
  EXPECT_EQ(rows[1][4], "city");
  EXPECT_EQ(rows[2][4], "nation");
  // A single option given twice is a mistake, in the program's words.
  const test::WavcoRun twice = test::RunWithShippedData({"map", "--grid", "5", "--grid", "10"});
  EXPECT_EQ(twice.err, "wavco: --grid is given 2 times; give it once\nsee 'wavco --help'\n");
}

}  // namespace
}  // namespace wavco
