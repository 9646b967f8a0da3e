#include "console/LineEntry.h"

#include <gtest/gtest.h>

#include <string>

#include "ConsoleFixture.h"

namespace wavco {
namespace {

TEST(FirstField, Rules) {
  struct Case {
    const char* line;
    const char* field;
  };
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"07-27-1988,more text", "07-27-1988"},
      {"   WORD", "WORD"},
      {" \t\nWORD", "WORD"},
      {"AB  ,C", "AB  "},
      {"AB  ", "AB  "},
      {",X", ""},
      {"\"A,B\" rest", "A,B"},
      {"  \"A B", "A B"},
      {"A\"B,C", "A\"B"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(FirstField(test.line), test.field) << "line \"" << test.line << "\"";
  }
}

using LineEntryTest = ConsoleTest;

TEST_F(LineEntryTest, InputFieldEchoesAndReturnsTheFirstField) {
  terminal.PushLine("07-27-1988,xyz");
  EXPECT_EQ(console.InputField("DATE", true), "07-27-1988");
  EXPECT_EQ(Row(1), "DATE? 07-27-1988,xyz");
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
  // The screen is shown before each key: prompt only, then one more echoed character.
  ASSERT_EQ(terminal.Shown().size(), 15u);
  EXPECT_EQ(terminal.Shown()[0].cursorColumn, 7);
  EXPECT_EQ(terminal.Shown()[1].RowText(1).substr(0, 8), "DATE? 0 ");

  terminal.PushLine("  CALL");
  EXPECT_EQ(console.InputField("NAME", false), "CALL");
  EXPECT_EQ(Row(2), "NAME  CALL");
}

TEST_F(LineEntryTest, EditingKeys) {
  struct Case {
    const char* name;
    std::string keys;  // each byte one key; "\0K" is the left arrow
    std::string line;
  };
  const Case cases[] = {
      {"backspace", "ABC\bD", "ABD"},
      {"delete",
       "ABC\x7f"
       "D",
       "ABD"},
      {"left arrow", std::string("ABC\0KD", 6), "ABD"},
      {"backspace on an empty line", "\b\bA", "A"},
      {"escape", "ABC\x1bXY", "XY"},
      {"other extended keys", std::string("A\0M\0;\0SB", 8), "AB"},
      {"control characters", "A\a\tB", "A\a\tB"},
  };
  for (const Case& test : cases) {
    console.ClearScreen();
    for (std::size_t at = 0; at < test.keys.size(); ++at) {
      if (test.keys[at] == '\0') {
        terminal.PushExtended(static_cast<unsigned char>(test.keys[++at]));
      } else {
        terminal.PushKey(std::string(1, test.keys[at]));
      }
    }
    terminal.PushKey("\r");
    EXPECT_EQ(console.InputLine("> "), test.line) << test.name;
    EXPECT_EQ(Row(1), "> " + test.line) << test.name;
  }
  EXPECT_EQ(terminal.Bells(), 0);  // a typed bell is a glyph, not a sound
}

TEST_F(LineEntryTest, RemovingAcrossTheRowEnd) {
  const std::string prompt(78, '.');
  terminal.PushKeys("ABC\b\b");
  terminal.PushKey("\r");
  EXPECT_EQ(console.InputLine(prompt), "A");
  EXPECT_EQ(Row(1), prompt + "A");
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(LineEntryTest, LineIsLimitedTo255Characters) {
  terminal.PushKeys(std::string(300, 'x'));
  terminal.PushKey("\b");
  terminal.PushKey("Y");
  terminal.PushKey("Z");
  terminal.PushKey("\r");
  const std::string line = console.InputLine("");
  EXPECT_EQ(line, std::string(254, 'x') + "Y");
  EXPECT_EQ(Row(3), std::string(80, 'x'));
  EXPECT_EQ(Row(4), std::string(14, 'x') + "Y");
  EXPECT_EQ(CursorRow(), 5);
}

TEST_F(LineEntryTest, InputNumberOfEmptyOrNonNumericIsZero) {
  struct Case {
    const char* typed;
    float value;
  };
  const Case cases[] = {
      {"", 0.0f},     {"ABC", 0.0f},       {"12.5,3", 12.5f},
      {" -7", -7.0f}, {"\"4E2\"", 400.0f}, {"3 5", 3.0f},
  };
  for (const Case& test : cases) {
    terminal.PushLine(test.typed);
    EXPECT_EQ(console.InputNumber("FREQ", true), test.value) << test.typed;
  }
  EXPECT_EQ(Row(1), "FREQ?");
  EXPECT_EQ(Row(2), "FREQ? ABC");
}

TEST_F(LineEntryTest, InputLineKeepsCommasAndQuotes) {
  terminal.PushLine(" A, \"B\",C ");
  EXPECT_EQ(console.InputLine("LINE: "), " A, \"B\",C ");
  EXPECT_EQ(Row(1), "LINE:  A, \"B\",C");
}

TEST_F(LineEntryTest, UnscriptedEntryFailsInsteadOfWaiting) {
  terminal.PushKeys("AB");
  EXPECT_THROW(console.InputLine("? "), ScriptExhausted);
}

}  // namespace
}  // namespace wavco
