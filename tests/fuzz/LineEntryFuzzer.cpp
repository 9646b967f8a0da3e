// The line editor on any keys: InputLine, InputField and InputNumber on a terminal of queued
// keys. The first byte chooses the operation and where on the screen the entry starts; the rest
// are keys, a zero byte and the one after it forming an extended key. An Enter is added at the
// end. The line keeps at most 255 characters and follows the editing keys (Backspace, Del and
// Left remove the last character, Esc all of them, other extended keys nothing); the entry
// takes no key after its Enter, and the cursor ends at column 1 of a row on the screen.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "console/Console.h"
#include "console/LineEntry.h"

namespace wavco {
namespace {

constexpr char Enter = '\r';

// Keys from a queue; what is shown is not kept, which keeps the fuzzer fast.
class KeyQueue : public Terminal {
 public:
  explicit KeyQueue(const std::vector<std::string>& keys) : keys_(keys.begin(), keys.end()) {}
  void Show(const ScreenCells&, int cursorRow, int cursorColumn) override {
    Require(cursorRow >= 1 && cursorRow <= 25 && cursorColumn >= 1 && cursorColumn <= 80,
            "the cursor is on the screen");
  }
  std::string ReadKey(bool) override {
    Require(!keys_.empty(), "the entry waits for no key after its Enter");
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void Bell() override {}
  std::size_t Pending() const { return keys_.size(); }

 private:
  std::deque<std::string> keys_;
};

class NoPrinterDevice : public PrinterDevice {
 public:
  void Send(std::string_view) override { Require(false, "line entry prints nothing"); }
  void EndJob() override {}
};

std::vector<std::string> KeysOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> keys;
  for (std::size_t at = 0; at < size; ++at) {
    if (data[at] == 0 && at + 1 < size) {
      keys.push_back(std::string{'\0', static_cast<char>(data[++at])});
    } else {
      keys.emplace_back(1, static_cast<char>(data[at]));
    }
  }
  keys.emplace_back(1, Enter);
  return keys;
}

// The line the keys leave, by the editing rules, and how many keys the entry takes.
struct EditedLine {
  std::string line;
  std::size_t keysTaken = 0;
};

EditedLine Edit(const std::vector<std::string>& keys) {
  EditedLine edited;
  for (const std::string& key : keys) {
    ++edited.keysTaken;
    if (key.size() == 2) {
      if (key[1] == 75 && !edited.line.empty()) edited.line.pop_back();
      continue;
    }
    const char character = key[0];
    if (character == Enter) break;
    if (character == '\0') continue;
    if (character == '\b' || character == '\x7f') {
      if (!edited.line.empty()) edited.line.pop_back();
    } else if (character == '\x1b') {
      edited.line.clear();
    } else if (edited.line.size() < LineEntryLimit) {
      edited.line.push_back(character);
    }
  }
  return edited;
}

}  // namespace
}  // namespace wavco

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wavco;
  if (size < 1) return 0;
  const std::vector<std::string> keys = KeysOf(data + 1, size - 1);
  const EditedLine expected = Edit(keys);
  KeyQueue terminal(keys);
  NoPrinterDevice printer;
  Console console(terminal, printer);
  // Rows and columns from the first byte, so that the echo also wraps, scrolls and is removed
  // across a row end.
  for (int row = 0; row < data[0] % 26; ++row) console.NewLine();
  console.Tab(1 + data[0] * 7 % 80);

  switch (data[0] % 4) {
    case 0: {
      const std::string line = console.InputLine("PROMPT ");
      Require(line.size() <= LineEntryLimit, "a line holds at most 255 characters");
      Require(line == expected.line, "InputLine gives the edited line");
      break;
    }
    case 1:
      Require(console.InputField("", true) == FirstField(expected.line),
              "InputField gives the first field of the edited line");
      break;
    case 2:
      Require(std::isfinite(console.InputNumber("NUMBER", false)), "InputNumber is finite");
      break;
    default:
      Require(console.InputField(std::string(data[0], 'P'), false) == FirstField(expected.line),
              "InputField after a long prompt gives the first field");
      break;
  }
  Require(terminal.Pending() == keys.size() - expected.keysTaken,
          "the entry takes no key after its Enter");
  const ScreenModel& screen = console.Screen();
  Require(screen.CursorColumn() == 1 && screen.CursorRow() >= 1 && screen.CursorRow() <= 25,
          "the cursor ends at column 1 of a row");
  return 0;
}
