#include "support/ScriptedTerminal.h"

#include <utility>

namespace wavco {

std::string ShownScreen::RowText(int row) const {
  std::string text;
  if (row < 1 || row > ScreenRows) return text;
  const auto first = static_cast<std::size_t>((row - 1) * ScreenColumns);
  for (std::size_t column = 0; column < ScreenColumns; ++column) {
    text.push_back(static_cast<char>(cells[first + column].character));
  }
  return text;
}

std::string ShownScreen::Text() const {
  std::string text;
  for (int row = 1; row <= ScreenRows; ++row) {
    std::string line = RowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

void ScriptedTerminal::PushKey(std::string key) { keys_.push_back(std::move(key)); }

void ScriptedTerminal::PushKeys(std::string_view text) {
  for (const char character : text) keys_.emplace_back(1, character);
}

void ScriptedTerminal::PushLine(std::string_view text) {
  PushKeys(text);
  keys_.emplace_back(1, '\r');
}

void ScriptedTerminal::PushExtended(unsigned char scanCode) {
  keys_.push_back(std::string{'\0', static_cast<char>(scanCode)});
}

void ScriptedTerminal::Show(const ScreenCells& cells, int cursorRow, int cursorColumn) {
  shown_.push_back(ShownScreen{cells, cursorRow, cursorColumn});
}

void ScriptedTerminal::ShowProgress(const ScreenCells& cells, int cursorRow, int cursorColumn) {
  progress_.push_back(ShownScreen{cells, cursorRow, cursorColumn});
}

std::string ScriptedTerminal::ReadKey(bool wait) {
  if (keys_.empty()) {
    if (wait) throw ScriptExhausted("the program waits for a key that the test did not script");
    if (++emptyPolls_ >= PollLimit) {
      throw ScriptExhausted("the program keeps polling for a key that the test did not script");
    }
    return std::string();
  }
  emptyPolls_ = 0;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

const ShownScreen& ScriptedTerminal::LastShown() const {
  if (shown_.empty()) throw std::logic_error("nothing was shown on the terminal");
  return shown_.back();
}

}  // namespace wavco
