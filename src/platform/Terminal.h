#pragma once

#include <array>
#include <string>

namespace wavco {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

// One character cell of the text screen: a byte of the PC character set (code page 437) and
// its colour attribute, PC style: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
struct Cell {
  unsigned char character = ' ';
  unsigned char attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// The 25 rows of 80 cells, row by row from the top.
using ScreenCells = std::array<Cell, ScreenColumns * ScreenRows>;

// The device that shows the screen and delivers keys: the real terminal in production, a
// scripted one in tests.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Makes the device show these cells, with the cursor at row 1-25, column 1-80.
  virtual void Show(const ScreenCells& cells, int cursorRow, int cursorColumn) = 0;

  // The same for a screen that announces slow work, shown before the work starts rather than
  // at the next key wait.
  virtual void ShowProgress(const ScreenCells& cells, int cursorRow, int cursorColumn) {
    Show(cells, cursorRow, cursorColumn);
  }

  // The next key: one byte for an ordinary key (Enter is 13, Backspace 8, Esc 27), or two
  // bytes, a zero and the PC scan code, for an extended key (Up 72, Left 75, Right 77,
  // Down 80, Home 71, End 79, PgUp 73, PgDn 81, Ins 82, Del 83, F1-F10 59-68). With wait
  // false it returns at once, with an empty text when no key is waiting; with wait true it
  // returns when a key arrives. Keys are never echoed.
  virtual std::string ReadKey(bool wait) = 0;

  // Sounds the bell.
  virtual void Bell() = 0;
};

}  // namespace wavco
