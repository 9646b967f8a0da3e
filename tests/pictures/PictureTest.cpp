#include <gtest/gtest.h>

#include "pictures/Canvas.h"
#include "pictures/Picture.h"

namespace wavco {
namespace {

TEST(Picture, FormatFollowsTheExtensionInAnyCase) {
  EXPECT_EQ(PictureFormatOfPath("map.png"), PictureFormat::Png);
  EXPECT_EQ(PictureFormatOfPath("dir.svg/Plot.PNG"), PictureFormat::Png);
  EXPECT_EQ(PictureFormatOfPath("a.Svg"), PictureFormat::Svg);
  for (const char* path : {"map", "map.jpg", "png", "map.png.txt", ".pn", ""}) {
    EXPECT_FALSE(PictureFormatOfPath(path).has_value()) << path;
  }
}

TEST(Picture, SizeIsTwoWholeNumbersWithinTheLimits) {
  struct Case {
    const char* text;
    int width, height;  // 0: refused
  };
  const Case cases[] = {
      {"1000x600", 1000, 600}, {"100X8000", 100, 8000}, {"8000x100", 8000, 100},
      {"99x600", 0, 0},        {"1000x8001", 0, 0},     {"-1000x600", 0, 0},
      {"+1000x600", 0, 0},     {"1000x", 0, 0},         {"x600", 0, 0},
      {"1000*600", 0, 0},      {"1000x600x2", 0, 0},    {"10.5x600", 0, 0},
      {" 1000x600", 0, 0},     {"0001000x600", 0, 0},   {"99999999999x600", 0, 0},
  };
  for (const Case& c : cases) {
    const auto size = ParsePictureSize(c.text);
    if (c.width == 0) {
      EXPECT_FALSE(size.has_value()) << c.text;
    } else {
      ASSERT_TRUE(size.has_value()) << c.text;
      EXPECT_EQ(size->width, c.width) << c.text;
      EXPECT_EQ(size->height, c.height) << c.text;
    }
  }
}

// Cairo refuses a text that is not UTF-8 and stops drawing, so every text is mended first.
TEST(Picture, TextsThatAreNotUtf8AreMended) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    std::string text, mended;
  };
  const Case cases[] = {
      {"LONDON", "LONDON"},
      {"S\xC3\x83O PAULO \xE2\x86\x92", "S\xC3\x83O PAULO \xE2\x86\x92"},  // kept as it is
      {"M\x8E"
       "NCHEN",
       "M" + replacement + "NCHEN"},                              // a code page 437 byte
      {"\xC3", replacement},                                      // cut short
      {"\xC0\xAF", replacement + replacement},                    // overlong
      {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
      {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // > U+10FFFF
      {std::string("A\0B", 3), "A" + replacement + "B"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.text), c.mended) << c.text;
}

TEST(Picture, NumberTexts) {
  EXPECT_EQ(FixedDecimals(14.1, 3), "14.100");
  EXPECT_EQ(FixedDecimals(-0.0001, 2), "0.00");
  EXPECT_EQ(FixedDecimals(98.5, 2), "98.50");
  EXPECT_EQ(ShortText(82.0f), "82");
  EXPECT_EQ(ShortText(12.5f), "12.5");
  EXPECT_EQ(ShortText(0.1f), "0.1");
}

}  // namespace
}  // namespace wavco
