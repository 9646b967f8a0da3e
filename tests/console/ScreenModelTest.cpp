#include "console/ScreenModel.h"

#include <gtest/gtest.h>

#include <string>

namespace wavco {
namespace {

void PutText(ScreenModel& screen, const std::string& text) {
  for (const char character : text) screen.Put(static_cast<unsigned char>(character));
}

TEST(ScreenModel, StartsBlankWhiteOnBlack) {
  const ScreenModel screen;
  EXPECT_EQ(screen.RowText(1), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(26), "");
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(ScreenModel, WritingPastColumn80OnTheLastRowScrolls) {
  ScreenModel screen;
  PutText(screen, "TOP");
  for (int row = 1; row < 25; ++row) screen.NewLine();
  screen.SetAttribute(0x1E);
  PutText(screen, std::string(80, 'x'));
  // The row that was the last is now row 24; the new last row is blank in the new colours.
  EXPECT_EQ(screen.RowText(1), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(24), std::string(80, 'x'));
  EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
  EXPECT_EQ(screen.At(25, 1).attribute, 0x1E);
  EXPECT_EQ(screen.At(1, 1).attribute, 0x07);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(ScreenModel, EraseBackCrossesToThePreviousRowAndStopsAtTheTop) {
  ScreenModel screen;
  PutText(screen, std::string(79, '.') + "AB");
  screen.EraseBack();
  EXPECT_EQ(screen.RowText(2), std::string(80, ' '));
  screen.EraseBack();
  EXPECT_EQ(screen.RowText(1), std::string(79, '.') + " ");
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 80);

  ScreenModel empty;
  empty.EraseBack();
  EXPECT_EQ(empty.CursorRow(), 1);
  EXPECT_EQ(empty.CursorColumn(), 1);
}

TEST(ScreenModel, ControlBytesAreStoredAsGlyphs) {
  ScreenModel screen;
  PutText(screen, std::string("\a\r\n\x1b\xdb", 5));
  EXPECT_EQ(screen.RowText(1).substr(0, 5), std::string("\a\r\n\x1b\xdb", 5));
  EXPECT_EQ(screen.CursorColumn(), 6);
}

}  // namespace
}  // namespace wavco
