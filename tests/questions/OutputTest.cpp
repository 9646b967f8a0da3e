#include "questions/Output.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>

#include "questions/JsonOutput.h"

namespace wavco {
namespace {

std::string JsonText(const Json& document) {
  std::ostringstream out;
  WriteJson(out, document);
  std::string text = out.str();
  text.pop_back();  // the line end
  return text;
}

// A float in a JSON document is written as the shortest digits that read back as the same
// float, whatever digits the JSON library would choose.
TEST(WriteJson, FloatsInTheirShortestDigits) {
  std::vector<float> values = {0.0f,           -0.0f,       1.0f,        14.1f,   4.03f,
                               29.375f,        -98.5f,      0.1f,        1e-45f,  1.17549435e-38f,
                               3.40282347e38f, 16777216.0f, 16777217.0f, 2.35e9f, 5.7949167e19f,
                               123456.789f,    2.5e-7f};
  std::mt19937 random(2026);
  for (int i = 0; i < 20000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(value)) values.push_back(value);
  }
  for (const float value : values) {
    const std::string text = JsonText(JsonNumber(value));
    EXPECT_EQ(text, ShortestText(value));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)),
              std::bit_cast<std::uint32_t>(value))
        << text;
  }
  EXPECT_EQ(JsonText(JsonNumber(64)), "64");
  EXPECT_EQ(JsonText(JsonNumber(2.35e9f)), "2.35e+09");
  EXPECT_EQ(JsonText(JsonNumber(std::numeric_limits<float>::quiet_NaN())), "null");
  EXPECT_EQ(JsonText(JsonNumber(-std::numeric_limits<float>::infinity())), "null");
  // Strings and integers are left as they are, digits and escapes in strings too.
  EXPECT_EQ(JsonText(Json{{"name", "1.50 \"2.0\""}, {"hour", 23}, {"mhz", JsonNumber(14.1f)}}),
            "{\n  \"name\": \"1.50 \\\"2.0\\\"\",\n  \"hour\": 23,\n  \"mhz\": 14.1\n}");
}

TEST(WriteCsvRow, QuotesOnlyTheFieldsThatNeedIt) {
  std::ostringstream out;
  WriteCsvRow(out, {"plain", "SAN ANTONIO, TX", "say \"hi\"", "two\nlines", "cr\r", ""});
  EXPECT_EQ(out.str(), "plain,\"SAN ANTONIO, TX\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\",\r\n");
}

TEST(DisplayName, ControlAndHighBytesBecomeTheirGlyphs) {
  EXPECT_EQ(DisplayName("SAO PAULO"), "SAO PAULO");
  EXPECT_EQ(DisplayName("\x1b[2J"), "\u2190[2J");  // Esc is an arrow, never sent raw
  EXPECT_EQ(DisplayName("S\x80O"), "S\u00c7O");    // 128 is C cedilla
  EXPECT_EQ(DisplayName(std::string("A\0B", 3)), "A B");
}

TEST(PadText, CountsCharactersNotBytes) {
  EXPECT_EQ(PadText("S\u00c7O", 5), "S\u00c7O  ");
  EXPECT_EQ(PadText("ABCDEF", 3), "ABC");
  EXPECT_EQ(PadLeft("7", 3), "  7");
}

}  // namespace
}  // namespace wavco
