#include "shell/SettingsCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "model/SolarActivity.h"

namespace wavco {
namespace {

const std::string FrequencyPrompt =
    "ENTER NEW FREQUENCY IN MHZ <4.030> <RETURN>=KEEP OLD FREQUENCY ";

class SettingsCommands : public ::testing::Test, public ShellFixture {
 protected:
  // Runs one command from the main menu with the typed lines, then quits.
  void Run(const std::string& key, const std::vector<std::string>& lines) {
    terminal.PushKey(key);
    for (const std::string& line : lines) terminal.PushLine(line);
    RunMenu();
  }

  // Whether any screen shown at a key wait has this text as its row.
  bool Showed(int row, const std::string& text) const {
    for (const ShownScreen& screen : terminal.Shown()) {
      if (TrimmedRow(screen, row) == text) return true;
    }
    return false;
  }
};

TEST_F(SettingsCommands, FrequencyIsCutToWholeKilohertz) {
  const struct {
    std::string typed;
    float stored;
  } cases[] = {{"14.07", 14.069f}, {"21.3", 21.299f}, {"7.15", 7.15f},
               {"50", 50},         {"1.5", 4.03f},  // passes the screening, fails the range 2 to 50
               {"", 4.03f}};
  for (const auto& c : cases) {
    Start();
    Run("C", {c.typed});
    EXPECT_EQ(program.settings.frequencyMhz, c.stored) << c.typed;
  }
}

TEST_F(SettingsCommands, FrequencyDialogue) {
  Start();
  Run("c", {"1.5"});
  const ShownScreen& entry = terminal.Shown()[1];
  EXPECT_EQ(TrimmedRow(entry, 11), "CURRENT FREQUENCY IS:  4.030");
  EXPECT_EQ(TrimmedRow(entry, 13), FrequencyPrompt + "?");
  EXPECT_EQ(entry.cursorRow, 13);
  EXPECT_EQ(entry.cursorColumn, static_cast<int>(FrequencyPrompt.size()) + 3);
}

TEST_F(SettingsCommands, FrequencyOutsideTheScreeningStartsTheDialogueAgain) {
  Start();
  Run("C", {"0.5", "60", "14.07"});
  EXPECT_EQ(program.settings.frequencyMhz, 14.069f);
  int openings = 0;
  for (const ShownScreen& screen : terminal.Shown()) {
    // The first key wait of each opening: nothing typed yet after the prompt.
    if (TrimmedRow(screen, 11).rfind("CURRENT FREQUENCY IS:", 0) == 0 &&
        TrimmedRow(screen, 13) == FrequencyPrompt + "?") {
      ++openings;
    }
  }
  EXPECT_EQ(openings, 3);
}

TEST_F(SettingsCommands, DateEntry) {
  Start();
  Run("D", {"07/27/88"});
  EXPECT_EQ(program.settings.month, 7);
  EXPECT_EQ(program.settings.day, 27);
  EXPECT_EQ(program.settings.year, 1988);
  EXPECT_EQ(program.settings.dayOfYear, 209);
  EXPECT_EQ(program.settings.sunspotNumber, 85);
  EXPECT_EQ(program.settings.solarFlux, FluxFromSunspotNumber(85));
  EXPECT_EQ(TrimmedRow(terminal.Shown()[1], 11), "CURRENT DATE IS:  7 / 27 / 88");
  EXPECT_EQ(TrimmedRow(terminal.Shown()[1], 13), "NEW DATE: <07/27/88> <RETURN>=KEEP OLD DATE ?");
  // The menu shows the four-digit year after a date entry.
  EXPECT_NE(TrimmedRow(terminal.LastShown(), 10).find("27  JUL  1988"), std::string::npos);
}

TEST_F(SettingsCommands, DateEntryForms) {
  const struct {
    std::string typed;
    float month, day, year, dayOfYear, sunspotNumber;
  } cases[] = {
      {"7/27/88", 7, 7, 1988, 189, 85},      // characters 4 and 5 are "7/"
      {"12/22/26", 12, 22, 2026, 356, 100},  // two-digit years up to 68 are this century
      {"07/27/2024", 7, 27, 2024, 209, 100},
      {"07/27/69", 7, 27, 1969, 208, 100},
      {"07/27", 7, 27, 2027, 208, 100},
      {"06/01/88", 6, 1, 1988, 153, 120},  // 8806 in the table
  };
  for (const auto& c : cases) {
    Start();
    Run("D", {c.typed});
    EXPECT_EQ(program.settings.month, c.month) << c.typed;
    EXPECT_EQ(program.settings.day, c.day) << c.typed;
    EXPECT_EQ(program.settings.year, c.year) << c.typed;
    EXPECT_EQ(program.settings.dayOfYear, c.dayOfYear) << c.typed;
    EXPECT_EQ(program.settings.sunspotNumber, c.sunspotNumber) << c.typed;
  }
}

TEST_F(SettingsCommands, LeapDayNeedsALeapYearInForce) {
  clock.SetDateText("07-27-1987");
  Start();
  // 1987 is in force: the 29th fails the screening and the dialogue starts again with
  // February kept; Enter then leaves it.
  Run("D", {"02/29/92", ""});
  EXPECT_EQ(program.settings.month, 2);
  EXPECT_EQ(program.settings.day, 27);
  EXPECT_EQ(program.settings.year, 87);
  EXPECT_TRUE(Showed(11, "CURRENT DATE IS:  2 / 27 / 87"));

  Run("D", {"01/01/92"});
  Run("D", {"02/29/92"});
  EXPECT_EQ(program.settings.day, 29);
  EXPECT_EQ(program.settings.dayOfYear, 60);
  EXPECT_EQ(program.settings.sunspotNumber, 40);
}

TEST_F(SettingsCommands, TimeEntry) {
  const struct {
    std::string typed;
    float hour, minute;
    std::string hourText, minuteText;
  } cases[] = {{"0930", 9, 30, "09", "30"},
               {"12345", 12, 34, "12", "34"},
               {"1", 1, 1, "1", "1"},
               {"", 0, 1, "00", "01"}};
  for (const auto& c : cases) {
    Start();
    Run("T", {c.typed});
    EXPECT_EQ(program.settings.hourUtc, c.hour) << c.typed;
    EXPECT_EQ(program.settings.minuteUtc, c.minute) << c.typed;
    EXPECT_EQ(program.settings.hourText, c.hourText) << c.typed;
    EXPECT_EQ(program.settings.minuteText, c.minuteText) << c.typed;
  }
}

TEST_F(SettingsCommands, TimeTextsAreStoredBeforeTheirCheck) {
  Start();
  Run("T", {"930", "1445"});
  EXPECT_EQ(TrimmedRow(terminal.Shown()[1], 11), "         TIME IS SET TO: 0001UTC");
  EXPECT_EQ(TrimmedRow(terminal.Shown()[1], 13),
            "         ENTER NEW TIME <0100>    <RETURN>=KEEP OLD TIME ?");
  // 930 gives the hour text 93, which fails; the dialogue shows it with the old minute text.
  EXPECT_TRUE(Showed(11, "         TIME IS SET TO: 9301UTC"));
  EXPECT_EQ(program.settings.hourUtc, 14);
  EXPECT_EQ(program.settings.minuteUtc, 45);
}

TEST_F(SettingsCommands, SolarActivityEntries) {
  const struct {
    std::string key, typed;
    float sunspotNumber, flux;
  } cases[] = {{"S", "100", 100, 145},
               {"F", "150", 105, 150},
               {"S", "150.5", 150.5f, 193},
               {"S", "300", 300, 362},
               {"F", "64", 0, 64}};
  for (const auto& c : cases) {
    Start();
    Run(c.key, {c.typed});
    EXPECT_EQ(program.settings.sunspotNumber, c.sunspotNumber) << c.key << c.typed;
    EXPECT_EQ(program.settings.solarFlux, c.flux) << c.key << c.typed;
  }
}

TEST_F(SettingsCommands, SolarActivityOutOfRange) {
  Start();
  // x500 passes the screening (its value is 0) but not the check: the message, no change.
  terminal.PushKey("S");
  terminal.PushLine("x500");
  terminal.PushKey("x");
  RunMenu();
  EXPECT_EQ(program.settings.sunspotNumber, 85);
  EXPECT_EQ(terminal.PendingKeys(), 0u);
  Start();
  Run("F", {"400", "63", ""});
  EXPECT_EQ(program.settings.solarFlux, FluxFromSunspotNumber(85));
}

TEST_F(SettingsCommands, TimeAndTeeReachTheSameCommand) {
  Start();
  Run("t", {"0930"});
  const std::string lower = TrimmedRow(terminal.Shown()[1], 11);
  const std::size_t firstRun = terminal.Shown().size();
  Start();
  Run("T", {"0930"});
  EXPECT_EQ(lower, "         TIME IS SET TO: 0001UTC");
  EXPECT_EQ(TrimmedRow(terminal.Shown()[firstRun + 1], 11), lower);
}

}  // namespace
}  // namespace wavco
