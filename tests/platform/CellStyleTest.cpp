#include "platform/CellStyle.h"

#include <gtest/gtest.h>

namespace wavco {
namespace {

// Curses colour numbers: black 0, red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6,
// white 7, and 8-15 their bright versions.
TEST(CellStyleTest, AttributesOnTerminalsWithAndWithoutColours) {
  struct Case {
    unsigned char attribute;
    int colourCount;
    short foreground;
    short background;
    bool bold;
    bool blink;
    bool reverse;
  };
  const Case cases[] = {
      {0x07, 256, 7, 0, false, false, false},   // grey on black
      {0x1E, 256, 11, 4, false, false, false},  // yellow on blue
      {0x1E, 16, 11, 4, false, false, false},
      {0x1E, 8, 3, 4, true, false, false},      // yellow is brown in bold
      {0x01, 256, 4, 0, false, false, false},   // blue
      {0x04, 256, 1, 0, false, false, false},   // red
      {0x03, 256, 6, 0, false, false, false},   // cyan
      {0x06, 256, 3, 0, false, false, false},   // brown
      {0x09, 256, 12, 0, false, false, false},  // light blue
      {0x8F, 256, 15, 0, false, true, false},   // blinking white
      {0x8F, 8, 7, 0, true, true, false},
      {0x70, 256, 0, 7, false, false, false},  // black on grey
      {0x70, 0, 0, 7, false, false, true},     // no colours: reverse video
      {0x0F, 0, 7, 0, true, false, false},
      {0xCA, 256, 10, 1, false, true, false},  // blinking light green on red
  };
  for (const Case& c : cases) {
    const CellStyle style = StyleForAttribute(c.attribute, c.colourCount);
    SCOPED_TRACE(testing::Message() << "attribute 0x" << std::hex << int{c.attribute} << std::dec
                                    << ", " << c.colourCount << " colours");
    EXPECT_EQ(style.foreground, c.foreground);
    EXPECT_EQ(style.background, c.background);
    EXPECT_EQ(style.bold, c.bold);
    EXPECT_EQ(style.blink, c.blink);
    EXPECT_EQ(style.reverse, c.reverse);
  }
}

}  // namespace
}  // namespace wavco
