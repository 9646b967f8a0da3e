#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/SignalRestore.h"
#include "platform/Terminal.h"

namespace wavco {

// The real terminal, through ncursesw. Constructing it takes over the terminal (raw keys, no
// echo, the alternate screen where the terminal has one) and arranges that it is given back
// on every way out: the destructor in the ordinary case and when an exception unwinds,
// SignalRestore when SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGABRT arrives or exit() is called.
//
// Keys are read raw, except for the terminal's interrupt, quit and suspend characters
// (usually Ctrl-C, Ctrl-\ and Ctrl-Z): the first two end the program through SignalRestore,
// the third suspends it with the terminal given back, and on resuming the screen is drawn
// again as it was (curses' own suspend handler does both).
//
// Only one may exist at a time. Standard input and output must be a terminal.
class NcursesTerminal : public Terminal {
 public:
  // Starts curses. A missing terminal, or one terminfo does not know, throws FatalError.
  NcursesTerminal();
  ~NcursesTerminal() override;

  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  // Draws the cells in the top-left 80x25 of the window. A window of 24 rows shows rows 1-24,
  // or rows 2-25 once row 25 holds text or the cursor; a smaller window a one-line request to
  // enlarge it. The cells are kept and drawn again whenever the window is resized.
  void Show(const ScreenCells& cells, int cursorRow, int cursorColumn) override;

  // A resize is handled here (the screen is drawn again) and never delivered as a key; keys
  // without a PC meaning, and every key typed while the window is too small, are dropped.
  // With wait true this blocks without polling.
  std::string ReadKey(bool wait) override;

  void Bell() override;

 private:
  struct Screen;

  void Redraw();
  void DrawCells(int firstRow, int rows);
  void DrawTooSmall(int width, int height);
  short PairFor(short foreground, short background);

  SignalRestore signalRestore_;
  std::unique_ptr<Screen> screen_;
  ScreenCells shown_{};
  bool haveShown_ = false;
  bool tooSmall_ = false;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  int colourCount_ = 0;
  std::array<short, 128> pairs_{};  // colour pair by curses background * 16 + foreground, or -1
  short nextPair_ = 1;
  std::array<bool, 256> glyphDrawable_{};  // the locale can show the byte's glyph
};

}  // namespace wavco
