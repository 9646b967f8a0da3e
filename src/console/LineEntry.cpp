#include "console/LineEntry.h"

#include "console/Console.h"
#include "text/NumberText.h"

namespace wavco {

namespace {

constexpr char EnterKey = 13;
constexpr char BackspaceKey = 8;
constexpr char DeleteKey = 127;
constexpr char EscapeKey = 27;
constexpr char LeftArrowScan = 75;

}  // namespace

std::string FirstField(std::string_view line) {
  const auto start = line.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return std::string();
  line.remove_prefix(start);
  if (line.front() == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

std::string Console::ReadEditedLine() {
  std::string line;
  const auto removeLast = [&]() {
    if (line.empty()) return;
    line.pop_back();
    screen_.EraseBack();
  };
  for (;;) {
    const std::string key = WaitKey();
    if (key.size() == 2 && key[0] == '\0') {
      if (key[1] == LeftArrowScan) removeLast();
      continue;  // every other extended key is ignored
    }
    if (key.size() != 1 || key[0] == '\0') continue;
    const char character = key[0];
    if (character == EnterKey) break;
    if (character == BackspaceKey || character == DeleteKey) {
      removeLast();
    } else if (character == EscapeKey) {
      while (!line.empty()) removeLast();
    } else if (line.size() < LineEntryLimit) {
      // Stored and echoed as typed: the terminal draws control characters as glyphs.
      line.push_back(character);
      screen_.Put(static_cast<unsigned char>(character));
    }
  }
  screen_.NewLine();
  return line;
}

std::string Console::InputField(std::string_view prompt, bool questionMark) {
  PrintText(prompt);
  if (questionMark) PrintText("? ");
  return FirstField(ReadEditedLine());
}

float Console::InputNumber(std::string_view prompt, bool questionMark) {
  return NumberValue(InputField(prompt, questionMark));
}

std::string Console::InputLine(std::string_view prompt) {
  PrintText(prompt);
  return ReadEditedLine();
}

}  // namespace wavco
