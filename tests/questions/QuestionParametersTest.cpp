// The declared parameters of every question against the questions themselves: a declared
// default is the value the question holds when the parameter is not given, a help names no
// default of its own, and no door takes one name twice.

#include "questions/QuestionParameters.h"

#include <gtest/gtest.h>

#include <set>

namespace wavco {
namespace {

// Walks one question's table; the question text only labels failures, as in "chart freq". The
// checks are EXPECTs, so one bad declaration does not hide the next. Q must be
// default-constructible and comparable with ==, because a fresh Q{} stands for a question with
// nothing given.
template <typename Q>
void CheckDeclarations(const std::string& question, const Parameters<Q>& parameters) {
  // Names are kept apart by door: a name may be declared twice if one entry is for the command
  // line and the other for the query, while an entry for both doors goes into both sets.
  std::set<std::string> commandLine;
  std::set<std::string> query;
  for (const Parameter<Q>& parameter : parameters) {
    const ParameterFacts& facts = parameter.facts;
    const std::string where = question + " " + facts.name;
    // The help line gets the default from the declaration; one written into the help would
    // stand beside it, and nothing would keep the two alike.
    EXPECT_EQ(facts.help.find("(default"), std::string::npos)
        << where << ": the help \"" << facts.help
        << "\" names a default of its own; the default is declared as defaultText";
    // take gets the default as if it had been given. The whole question is then compared with an
    // untouched one, so a take that also changes a second field fails here.
    if (facts.defaultIsValue) {
      Q asked;
      parameter.take(asked, facts.defaultText);
      EXPECT_TRUE(asked == Q{}) << where << ": the declared default " << facts.defaultText
                                << " is not the value the question holds without it";
    }
    // std::stof throws on text that does not begin with a number, so a default with a range has to
    // be numeric. Both ends belong to the range.
    if (facts.defaultIsValue && facts.range) {
      const float value = std::stof(facts.defaultText);
      EXPECT_TRUE(value >= facts.range->lowest && value <= facts.range->highest)
          << where << ": the default " << facts.defaultText << " is outside its range";
    }
    if (facts.kind == ParameterKind::Choice && facts.defaultIsValue) {
      EXPECT_NE(std::find(facts.choices.begin(), facts.choices.end(), facts.defaultText),
                facts.choices.end())
          << where << ": the default " << facts.defaultText << " is not one of its choices";
    }
    if (TakenBy(facts.doors, Doors::CommandLine)) {
      EXPECT_TRUE(commandLine.insert(facts.name).second) << where << " twice on the command line";
    }
    if (TakenBy(facts.doors, Doors::Query)) {
      EXPECT_TRUE(query.insert(facts.name).second) << where << " twice in a query";
      EXPECT_FALSE(facts.arguments) << where << ": a query has no arguments";
    }
  }
}

// The sets of names live within one CheckDeclarations call, so two questions may share a name. A
// new table has to be added here to be checked.
TEST(QuestionParameters, DefaultsAreTheQuestionsOwnAndEachNameIsTakenOnce) {
  CheckDeclarations("chart", ChartParameters());
  CheckDeclarations("bands", BandsParameters());
  CheckDeclarations("openings", OpeningsParameters());
  CheckDeclarations("places", PlacesParameters());
  CheckDeclarations("sunspots", SunspotsParameters());
  CheckDeclarations("sunspots import", SunspotImportParameters());
  CheckDeclarations("init", InitParameters());
  CheckDeclarations("plot", PlotParameters());
  CheckDeclarations("map", MapParameters());
}

// Both doors give a value to the same field: a repeated parameter's values in turn, a flag's
// verdict, the query's far end as the command line's TO.
TEST(QuestionParameters, TakingValuesFillsTheQuestion) {
  // Finds the parameter by name and lets it write into the caller's question, so successive calls
  // build up one question. The doors are not looked at, so names of either door work.
  const auto take = [](const auto& parameters, auto& question, const std::string& name,
                       const std::string& value) {
    for (const auto& parameter : parameters) {
      if (parameter.facts.name == name) {
        parameter.take(question, value);
        return;
      }
    }
    ADD_FAILURE() << name << " is not declared";
  };
  OpeningsQuestion openings;
  take(OpeningsParameters(), openings, "place", "TOKYO");
  take(OpeningsParameters(), openings, "places", "LONDON");
  // The flag adds "cities" to the same list that table appends to, so the order of these calls is
  // the order expected in tables.
  take(OpeningsParameters(), openings, "cities", "true");
  take(OpeningsParameters(), openings, "table", "states");
  take(OpeningsParameters(), openings, "open", "true");
  take(OpeningsParameters(), openings, "jobs", "3");
  EXPECT_EQ(openings.places, (std::vector<std::string>{"TOKYO", "LONDON"}));
  EXPECT_EQ(openings.tables, (std::vector<std::string>{"cities", "states"}));
  EXPECT_TRUE(openings.openOnly);
  EXPECT_EQ(openings.jobs, 3);
  // A flag given as false has to clear what true set before, not merely leave the field alone.
  take(OpeningsParameters(), openings, "open", "false");
  EXPECT_FALSE(openings.openOnly);

  ChartQuestion chart;
  take(ChartParameters(), chart, "to", "LONDON");
  take(ChartParameters(), chart, "from", "JO22");
  take(ChartParameters(), chart, "freq", "7.1");
  EXPECT_EQ(chart.places, (std::vector<std::string>{"LONDON"}));
  EXPECT_EQ(chart.common.from, "JO22");
  EXPECT_EQ(chart.common.freq, "7.1");
}

TEST(QuestionParameters, HelpLinesCarryTheDeclaredDefaultAndRange) {
  // Returns a copy, so the facts do not depend on how long the table lives. An undeclared name
  // gives empty facts, and the HelpLine comparison reports it.
  const auto facts = [](const auto& parameters, const std::string& name) {
    for (const auto& parameter : parameters) {
      if (parameter.facts.name == name) return parameter.facts;
    }
    return ParameterFacts{};
  };
  EXPECT_EQ(HelpLine(facts(ChartParameters(), "freq")),
            "Operating frequency, 2-50 MHz (default: 14.1)");
  EXPECT_EQ(HelpLine(facts(MapParameters(), "size")),
            "Pixels, sides " + std::to_string(MinimumPictureSide) + "-" +
                std::to_string(MaximumPictureSide) + " (default: 1200x720)");
  // A default among the choices is marked in its place; sort's "input" below is not among the
  // listed orders, so it follows in brackets at the end.
  EXPECT_EQ(HelpLine(facts(MapParameters(), "projection")),
            "equirectangular (default) or azimuthal");
  EXPECT_EQ(HelpLine(facts(OpeningsParameters(), "sort")),
            "Order: distance, far, muf or name (default: input)");
  EXPECT_EQ(HelpLine(facts(OpeningsParameters(), "flux")),
            "10.7 cm solar flux 64-362, instead of ssn");
  EXPECT_EQ(AlternativesText({"a"}), "a");
  EXPECT_EQ(AlternativesText({"a", "b", "c"}), "a, b or c");
  // 0.1f is not exactly 0.1, so the text must be shortened: std::to_string would give 0.100000 and
  // 30.000000.
  EXPECT_EQ(RangeText({0.1f, 30}), "0.1-30");
}

}  // namespace
}  // namespace wavco
