#pragma once

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Terminal.h"

namespace wavco {

// Thrown when the code under test waits for a key the test did not script, so that an
// under-scripted test fails at once instead of hanging. Deliberately not a FatalError, so that
// no handler of the code under test takes it for one.
class ScriptExhausted : public std::logic_error {
 public:
  explicit ScriptExhausted(const std::string& what) : std::logic_error(what) {}
};

// One screen as the terminal was asked to show it.
struct ShownScreen {
  ScreenCells cells{};
  int cursorRow = 1;
  int cursorColumn = 1;

  // Row 1-25 as its 80 bytes.
  std::string RowText(int row) const;
  // All 25 rows with the blanks at their ends removed, each ended by "\n".
  std::string Text() const;
};

// A terminal for tests: keys come from a queue the test fills, every Show() is recorded (the
// screen at each key wait), every ShowProgress() apart, and bells are counted.
class ScriptedTerminal : public Terminal {
 public:
  // Polls of an empty queue in a row after which a polling loop is taken to be waiting for a
  // key the test did not script.
  static constexpr int PollLimit = 1000;

  // One key as ReadKey returns it ("A", "\r", or a zero and a scan code).
  void PushKey(std::string key);
  // Each byte of the text as one key.
  void PushKeys(std::string_view text);
  // Each byte of the text as one key, then Enter (13).
  void PushLine(std::string_view text);
  // An extended key: a zero and the scan code (Left 75, Right 77, Up 72, Down 80, ...).
  void PushExtended(unsigned char scanCode);

  void Show(const ScreenCells& cells, int cursorRow, int cursorColumn) override;
  // Recorded apart from the key waits' screens.
  void ShowProgress(const ScreenCells& cells, int cursorRow, int cursorColumn) override;
  // Throws ScriptExhausted when waiting on an empty queue, or when polled PollLimit times in a
  // row with nothing scripted.
  std::string ReadKey(bool wait) override;
  void Bell() override { ++bells_; }

  std::size_t PendingKeys() const { return keys_.size(); }
  int Bells() const { return bells_; }
  const std::vector<ShownScreen>& Shown() const { return shown_; }
  const std::vector<ShownScreen>& ProgressShown() const { return progress_; }
  // The screen of the last Show(); throws std::logic_error when nothing was shown yet.
  const ShownScreen& LastShown() const;

 private:
  std::deque<std::string> keys_;
  std::vector<ShownScreen> shown_;
  std::vector<ShownScreen> progress_;
  int bells_ = 0;
  int emptyPolls_ = 0;
};

}  // namespace wavco
