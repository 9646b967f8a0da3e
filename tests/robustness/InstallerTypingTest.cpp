// Typed input nobody expects at every key wait and line entry of wavcoset: the installer never
// stops on it, and the file it writes always reads back with every field in its place.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "RobustnessFixture.h"
#include "installer/Installer.h"
#include "support/InstallerFixture.h"

namespace wavco {
namespace {

// The lines answered after the opening key and the monitor key, in the order asked.
const std::array<std::string, 7> Answers = {"CALL", "HOME", "29N", "98W", "DEFAULT", "51N", "1W"};
const std::array<const char*, 7> Prompts = {
    "Enter Your CallSign <MYCALL>: ?",        "Enter Your Location <HOMETOWN, ST>: ",
    "Enter Your Latitude <29N>: ?",           "Enter Your Longitude <98W>: ?",
    "Enter Default MUF/LUF Location",         "Enter Default MUF/LUF latitude <29N> ?",
    "Enter Default MUF/LUF longitude <98W> ?"};
constexpr bool IsText(std::size_t question) {
  return question == 0 || question == 1 || question == 4;
}

// wavcoset over the shipped configuration, under a hang guard.
struct InstallerRun : HangGuard, InstallerFixture {
  InstallerRun() { directory.Write(ConfigurationFileName, Shipped(ConfigurationFileName)); }

  void Run(const Keys& keys) {
    Push(terminal, keys);
    RunInstaller(console, ConfigurationFileName);
  }
};

Keys AnswerLines(std::size_t from, std::size_t to) {
  Keys keys;
  for (std::size_t question = from; question < to; ++question)
    keys = keys + Line(Answers[question]);
  return keys;
}

// The fields of the answers in the order asked.
std::array<std::string, 7> Fields(const Configuration& read) {
  const auto number = [](float value) { return std::to_string(value); };
  return {read.callSign,
          read.homeName,
          number(read.homeLatitude),
          number(read.homeLongitude),
          read.defaultName,
          number(read.defaultLatitude),
          number(read.defaultLongitude)};
}

std::array<std::string, 7> AnsweredFields() {
  Configuration answered;
  answered.callSign = Answers[0];
  answered.homeName = Answers[1];
  answered.homeLatitude = 29;
  answered.homeLongitude = 98;
  answered.defaultName = Answers[4];
  answered.defaultLatitude = 51;
  answered.defaultLongitude = 1;
  return Fields(answered);
}

bool Within(float value, float limit) { return value >= -limit && value <= limit; }

// Every question with every kind of bad typing, then the ordinary answers from the question
// after it on (from the question itself when it is a coordinate, which asks again). A coordinate
// that the bad typing happens to form is taken, and the answers after it then meet the next
// questions, which ask again until they fit; so only the questions before are known exactly, and
// after a text question (which takes any line) all of them.
TEST(InstallerBadTyping, EveryQuestionTakesAnyInput) {
  const std::array<std::string, 7> answered = AnsweredFields();
  const Configuration shipped =
      ReadConfiguration(std::string(WAVCO_SHIPPED_DATA_DIR) + "/" + ConfigurationFileName);
  for (std::size_t question = 0; question < Answers.size(); ++question) {
    for (const HostileLine& hostile : HostileLines()) {
      SCOPED_TRACE(std::string(Prompts[question]) + ", " + hostile.name);
      InstallerRun run;
      const Keys before = Typed("\rC") + AnswerLines(0, question);
      // A text question takes the line as its answer; a coordinate question asks again.
      const std::size_t next = IsText(question) ? question + 1 : question;
      run.Run(before + hostile.keys + Line("") + AnswerLines(next, Answers.size()));

      EXPECT_TRUE(ScreenContains(run.terminal.Shown().at(before.size()), Prompts[question]));
      const Configuration read = ReadConfiguration();
      const std::array<std::string, 7> fields = Fields(read);
      for (std::size_t other = 0; other < Answers.size(); ++other) {
        if (other < question || (IsText(question) && other > question)) {
          EXPECT_EQ(fields[other], answered[other]) << Prompts[other];
        }
      }
      EXPECT_TRUE(Within(read.homeLatitude, 90) && Within(read.defaultLatitude, 90));
      EXPECT_TRUE(Within(read.homeLongitude, 180) && Within(read.defaultLongitude, 180));
      for (const std::string* text : {&read.callSign, &read.homeName, &read.defaultName}) {
        EXPECT_LE(text->size(), 255u);
      }
      EXPECT_EQ(read.reservedText, shipped.reservedText);
      EXPECT_EQ(read.foreground, 14);
    }
  }
}

// At the opening screen every key but Q and q starts the dialogue; the file stays as it was
// until the end.
TEST(InstallerBadTyping, TheOpeningScreenStartsForEveryOtherKey) {
  for (const std::string& key : HostileKeys("Qq")) {
    InstallerRun run;
    EXPECT_THROW(run.Run({key}), ScriptExhausted);
    ASSERT_EQ(run.terminal.Shown().size(), 2u);
    EXPECT_TRUE(ScreenContains(run.terminal.Shown()[0], "INSTALLATION PROGRAM FOR WAVCOPRE"));
    EXPECT_TRUE(ScreenContains(run.terminal.LastShown(), "What Type Of Monitor"));
    EXPECT_EQ(run.directory.Read(ConfigurationFileName), Shipped(ConfigurationFileName));
  }
}

TEST(InstallerBadTyping, TheMonitorQuestionAsksAgainForEveryOtherKey) {
  const Keys hostile = HostileKeys("CcMm");
  InstallerRun run;
  run.Run(Typed("\r") + hostile + Typed("m") + AnswerLines(0, Answers.size()));
  // The opening screen, the question once for each key and once for m, then the seven lines.
  std::size_t asked = 0;
  for (const ShownScreen& screen : run.terminal.Shown()) {
    if (ScreenContains(screen, "What Type Of Monitor") && !ScreenContains(screen, "CallSign")) {
      ++asked;
    }
  }
  EXPECT_EQ(asked, hostile.size() + 1);
  const Configuration read = ReadConfiguration();
  EXPECT_EQ(read.monitorType, 0);
  EXPECT_EQ(read.foreground, 7);
  EXPECT_EQ(read.background, 0);
  EXPECT_EQ(Fields(read), AnsweredFields());
}

}  // namespace
}  // namespace wavco
