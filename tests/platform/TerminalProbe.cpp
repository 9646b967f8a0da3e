// A small program for the tmux test of the real terminal: it shows a screen with code page 437
// glyphs, control bytes and colours, echoes every key it reads as its byte values, and on "q"
// gives the terminal back and prints the keys it read.

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/FatalError.h"
#include "platform/NcursesTerminal.h"

namespace {

using wavco::Cell;
using wavco::ScreenCells;
using wavco::ScreenColumns;

// Rows and columns count from 1, so row 1, column 1 is cell 0. Nothing is clipped: a text longer
// than its row runs on into the next, and the caller must keep it within the screen.
void Put(ScreenCells& cells, int row, int column, const std::string& text,
         unsigned char attribute = 0x07) {
  for (std::size_t index = 0; index < text.size(); ++index) {
    const int at = (row - 1) * ScreenColumns + column - 1 + static_cast<int>(index);
    cells[static_cast<std::size_t>(at)] = Cell{static_cast<unsigned char>(text[index]), attribute};
  }
}

// Gives the bytes in decimal with commas between them: a zero byte followed by 72 becomes "0,72".
// The cast keeps bytes above 127 from coming out negative.
std::string KeyBytes(const std::string& key) {
  std::string text;
  for (const char byte : key) {
    if (!text.empty()) text += ',';
    text += std::to_string(static_cast<unsigned char>(byte));
  }
  return text;
}

ScreenCells ProbeScreen(bool pollWasEmpty, const std::string& lastKey) {
  ScreenCells cells{};
  Put(cells, 1, 1, "WAVCO TERMINAL PROBE", 0x1E);
  Put(cells, 2, 1, "GLYPHS:\x82\xB0\x1B\x01\xDB\xC9\xCD\xBB\x7F\xE1\xFF");
  Put(cells, 2, 19, std::string(1, '\0') + "|");
  // These bytes belong in cells as characters to draw. Sent to the terminal as they are, the first
  // sequence would clear the screen.
  Put(cells, 3, 1, "ESCAPE:\x1B[2J\x1B[31mEND\r\n\a\b\tX");
  for (int colour = 0; colour < 16; ++colour) {
    Put(cells, 4, 1 + colour, std::string(1, "0123456789ABCDEF"[colour]),
        static_cast<unsigned char>(colour));
    // The background takes the upper half of the attribute, so colour 3 gives 3 * 16 + 15 = 0x3F.
    // From 8 on, the top bit would be set, as in the BLINK line's 0x8F.
    if (colour < 8) {
      Put(cells, 5, 1 + colour, std::string(1, static_cast<char>('0' + colour)),
          static_cast<unsigned char>(colour * 16 + 15));
    }
  }
  Put(cells, 6, 1, "BLINK", 0x8F);
  Put(cells, 7, 1, std::string("POLL:") + (pollWasEmpty ? "EMPTY" : "KEY"));
  Put(cells, 8, 1, "PID:" + std::to_string(::getpid()));
  Put(cells, 9, 1, "LAST KEY:" + lastKey);
  // Twelve characters from column 69 end at column 80.
  Put(cells, 25, 69, "BOTTOM RIGHT");
  return cells;
}

}  // namespace

int main() {
  std::vector<std::string> keys;
  try {
    // The terminal lives inside the try block, so it is destroyed before the error message or the
    // key report is printed.
    wavco::NcursesTerminal terminal;
    // One read without waiting, before the first screen; its result is shown again on every later
    // one.
    const bool pollWasEmpty = terminal.ReadKey(false).empty();
    terminal.Show(ProbeScreen(pollWasEmpty, "NONE"), 12, 40);
    for (;;) {
      const std::string key = terminal.ReadKey(true);
      if (key == "q") break;
      keys.push_back(KeyBytes(key));
      terminal.Show(ProbeScreen(pollWasEmpty, keys.back()), 12, 40);
    }
  } catch (const wavco::FatalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::string report = "KEYS:";
  for (const std::string& key : keys) report += " " + key;
  std::printf("%s\n", report.c_str());
  return 0;
}
