// Typed input nobody expects at every key wait and line entry of wavcopre: long pastes,
// control characters, escape sequences, function and arrow keys. The program never stops;
// after the input and a normal way out it is back at the main menu with its settings either
// unchanged or changed to values the dialogue allows.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "RobustnessFixture.h"

namespace wavco {
namespace {

const std::string MenuPrompt = "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>";

bool Within(float value, float lowest, float highest) {
  return std::isfinite(value) && value >= lowest && value <= highest;
}

bool Within(const Location& place) {
  return Within(place.latitude, -90, 90) && Within(place.longitude, -180, 180);
}

// What every dialogue leaves, whatever was typed.
void ExpectSaneSettings(const Program& program) {
  const PredictionSettings& settings = program.settings;
  EXPECT_TRUE(Within(settings.frequencyMhz, 2, 50)) << settings.frequencyMhz;
  EXPECT_TRUE(Within(settings.month, 1, 12)) << settings.month;
  EXPECT_TRUE(Within(settings.day, 1, 31)) << settings.day;
  EXPECT_TRUE(Within(settings.dayOfYear, 1, 366)) << settings.dayOfYear;
  EXPECT_TRUE(std::isfinite(settings.year));
  EXPECT_TRUE(Within(settings.sunspotNumber, 0, 300)) << settings.sunspotNumber;
  EXPECT_TRUE(Within(settings.solarFlux, 64, 362)) << settings.solarFlux;
  EXPECT_TRUE(Within(settings.hourUtc, 0, 23)) << settings.hourUtc;
  EXPECT_TRUE(Within(settings.minuteUtc, 0, 59)) << settings.minuteUtc;
  EXPECT_LE(settings.hourText.size(), 2u);
  EXPECT_LE(settings.minuteText.size(), 2u);
  EXPECT_EQ(settings.callSign, "N0CALL");
  EXPECT_TRUE(Within(program.paths.currentSelection));
  EXPECT_TRUE(Within(program.paths.currentPath.transmitter));
}

// One program run: start-up, the keys, the menu until Q.
struct TypedRun : ProgramRun {
  explicit TypedRun(const Keys& keys) {
    Start();
    Push(terminal, keys + Typed("Q"));
    RunMenu();
  }
};

void ExpectBackAtTheMenu(const TypedRun& run) {
  EXPECT_EQ(run.terminal.PendingKeys(), 0u);
  EXPECT_TRUE(ScreenContains(run.terminal.LastShown(), MenuPrompt));
  EXPECT_EQ(NonFiniteText(run.terminal, run.printer), "");
  ExpectSaneSettings(run.program);
}

// A line entry: the keys that reach it, and those that lead back to the menu from wherever
// the entry ends (the same prompt asked again, the next prompt, or the menu itself).
struct LineEntry {
  const char* name;
  Keys before;
  const char* prompt;  // on the screen when the first typed key is read
  Keys after;
};

const Keys Enter = Line("");
// From a point-to-point prompt: Enter abandons the entry (or, after the last prompt, leaves the
// chart's first wait), Q leaves the path options screen for the diurnal chart and its waits.
const Keys FromPointToPoint = Enter + Line("Q") + Enter;
const Keys PointToPoint = Typed("PP");

std::vector<LineEntry> LineEntries() {
  const char* const chartWait = "Press <RETURN> to continue.";
  return {
      {"frequency", Typed("C"), "ENTER NEW FREQUENCY IN MHZ", Enter},
      {"date", Typed("D"), "NEW DATE: <07/27/88>", Enter},
      {"flux", Typed("F"), "ENTER NEW SOLAR FLUX NUMBER", Enter},
      {"sunspot number", Typed("S"), "ENTER NEW SUNSPOT NUMBER", Enter},
      {"time", Typed("T"), "ENTER NEW TIME <0100>", Enter},
      {"view", Typed("V"), "PRESS <ENTER> TO CONTINUE ?", {}},
      {"path openings chart", Typed("O"), chartWait, {}},
      {"path openings chart without paths", Typed("PQO"), ">> NO PATHS SELECTED <<", {}},
      {"diurnal chart first wait", Typed("MN"), chartWait, Enter},
      {"diurnal chart second wait", Typed("MN") + Enter, chartWait, {}},
      {"transmitter latitude", PointToPoint, "Enter transmitter latitude <30N>: ?",
       FromPointToPoint},
      {"transmitter longitude", PointToPoint + Line("30N"), "Enter transmitter longitude",
       FromPointToPoint},
      {"receiver latitude", PointToPoint + Line("30N") + Line("100W"),
       "Enter receiver latitude <30S> ?", FromPointToPoint},
      {"receiver longitude", PointToPoint + Line("30N") + Line("100W") + Line("30S"),
       "Enter receiver longitude <100E> ?", FromPointToPoint},
      {"receiver only latitude", Typed("PM"), "Enter receiver latitude", FromPointToPoint},
      {"receiver only longitude", Typed("MYM") + Line("30S"), "Enter receiver longitude",
       FromPointToPoint},
  };
}

TEST(BadTyping, EveryLineEntryTakesAnyInput) {
  for (const LineEntry& entry : LineEntries()) {
    for (const HostileLine& hostile : HostileLines()) {
      SCOPED_TRACE(std::string(entry.name) + ", " + hostile.name);
      const TypedRun run(entry.before + hostile.keys + Enter + entry.after);
      EXPECT_TRUE(ScreenContains(run.terminal.Shown().at(entry.before.size()), entry.prompt));
      ExpectBackAtTheMenu(run);
    }
  }
}

Keys Hostile(const std::string& name) {
  for (const HostileLine& hostile : HostileLines()) {
    if (hostile.name == name) return hostile.keys;
  }
  throw std::logic_error("no hostile line " + name);
}

// The settings dialogues keep the old value or take the number the entry starts with.
TEST(BadTyping, SettingsTakeOnlyWhatTheirRangesAllow) {
  const struct {
    Keys keys;
    float PredictionSettings::*field;
    float expected;
  } cases[] = {
      // The number at the start is taken, the paste after it ignored.
      {Typed("C") + Hostile("number, then a paste") + Enter, &PredictionSettings::frequencyMhz,
       14.069f},
      // No number: the screening asks again, and Enter keeps the old value.
      {Typed("C") + Hostile("paste of 300 characters") + Enter + Enter,
       &PredictionSettings::frequencyMhz, 4.03f},
      {Typed("S150") + Hostile("code page 437 bytes") + Enter, &PredictionSettings::sunspotNumber,
       150},
      // Twenty-one sevens (Left removed one) are far outside the range.
      {Typed("F") + Hostile("function and arrow keys") + Enter + Enter,
       &PredictionSettings::solarFlux, 132},
      // "12", then two control characters: the hour is taken, the minute text holds no number.
      {Typed("T") + Hostile("digits and kept control characters") + Enter,
       &PredictionSettings::hourUtc, 12},
      {Typed("T") + Hostile("digits and kept control characters") + Enter,
       &PredictionSettings::minuteUtc, 1},
  };
  for (const auto& c : cases) {
    const TypedRun run(c.keys);
    ExpectBackAtTheMenu(run);
    EXPECT_EQ(run.program.settings.*c.field, c.expected);
  }
}

// The year is "19" and the entry's last two characters read as a number, so the letter E
// there makes it 19E9 (a multiple of 4 as a float, so a leap year): the calendar, the sunspot
// lookup and both charts still give numbers.
TEST(BadTyping, AnExponentInTheYearOfADate) {
  const TypedRun run(Typed("D") + Line("07/27/E9") + Typed("MN") + Enter + Enter + Typed("O") +
                     Enter);
  ExpectBackAtTheMenu(run);
  EXPECT_EQ(run.program.settings.year, 19e9f);
  EXPECT_EQ(run.program.settings.dayOfYear, 209);
}

TEST(BadTyping, TheMainMenuIgnoresEveryOtherKey) {
  const TypedRun run(HostileKeys("CcDdFfHhMmOoPpQqSsTtRrVv"));
  const std::string first = run.terminal.Shown().front().Text();
  for (const ShownScreen& screen : run.terminal.Shown()) ASSERT_EQ(screen.Text(), first);
  EXPECT_EQ(run.terminal.Shown().size(), HostileKeys("CcDdFfHhMmOoPpQqSsTtRrVv").size() + 1);
  ExpectSaneSettings(run.program);
  EXPECT_EQ(run.program.settings.frequencyMhz, 4.03f);
  EXPECT_FALSE(run.program.settings.hardcopy);
}

TEST(BadTyping, ThePathOptionsScreenRedrawsForEveryOtherKey) {
  const Keys hostile = HostileKeys("ABCDEFGHIJKLMNOPQabcdefghijklmnopq");
  const TypedRun run(Typed("P") + hostile + Typed("Q"));
  ExpectBackAtTheMenu(run);
  const auto& shown = run.terminal.Shown();
  // The menu, then the path options screen once for each key and once before the first.
  for (std::size_t at = 1; at <= hostile.size() + 1; ++at) {
    ASSERT_EQ(shown[at].Text(), shown[1].Text()) << at;
  }
  EXPECT_TRUE(ScreenContains(shown[1], "PATH OPTIONS      FILE: PGMFL1.DAT"));
  EXPECT_EQ(run.program.paths.selectionsMade, 0);
}

TEST(BadTyping, TheTableMenuKeepsTheTableForEveryOtherKey) {
  Keys keys = Typed("PON");
  for (const std::string& key : HostileKeys("NnSsCc12345")) keys = keys + Keys{"O", key};
  const TypedRun run(keys + Typed("Q"));
  ExpectBackAtTheMenu(run);
  EXPECT_EQ(run.program.paths.dataFile, DataFile::Nations);
}

TEST(BadTyping, TheSelectionQuestionTakesEveryOtherKeyAsANewSelection) {
  Keys keys;
  for (const std::string& key : HostileKeys("Nn"))
    keys = keys + Keys{"M", key, "Q"} + Enter + Enter;
  const TypedRun run(keys);
  ExpectBackAtTheMenu(run);
  int visits = 0;
  for (const ShownScreen& screen : run.terminal.Shown()) {
    if (ScreenContains(screen, "PATH OPTIONS")) ++visits;
  }
  EXPECT_EQ(visits, static_cast<int>(HostileKeys("Nn").size()));
}

TEST(BadTyping, TheSavePromptWritesNothingForEveryOtherKey) {
  Keys keys;
  for (const std::string& key : HostileKeys("12345")) keys = keys + Keys{"R", key};
  const TypedRun run(keys);
  ExpectBackAtTheMenu(run);
  for (int number = 1; number <= 5; ++number) {
    const std::string file = "PGMFL" + std::to_string(number) + ".DAT";
    EXPECT_EQ(run.directory.Read(file), Shipped(file)) << file;
  }
}

}  // namespace
}  // namespace wavco
