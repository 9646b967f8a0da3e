/*
 * Builds scripted keyboard input as lists of strings, one string for each key, and inspects what a
 * run left on screens, printer and disk. A test joins key lists, pushes them to its terminal
 * before the program runs, then searches the shown screens and compares files byte for byte. The
 * functions share no state; only the hang guard touches something process-wide, the alarm timer.
 */
#include "RobustnessFixture.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace wavco {

namespace {

bool HasNonFiniteNumber(std::string_view text) {
  for (const std::string_view word : {"NAN", "INF"}) {
    for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
      if (at == 0) continue;
      const char before = text[at - 1];
      if (before == ' ' || before == '-' || before == '%') return true;
    }
  }
  return false;
}

}  // namespace

// Unless handled, SIGALRM ends the process after 60 seconds. A process has one alarm, so a second
// guard restarts the count and the first one destroyed cancels it.
HangGuard::HangGuard() { ::alarm(60); }

HangGuard::~HangGuard() { ::alarm(0); }

Keys Typed(std::string_view text) {
  Keys keys;
  for (const char character : text) keys.emplace_back(1, character);
  return keys;
}

Keys Line(std::string_view text) { return Typed(text) + Keys{"\r"}; }

// The braces build the string from two characters, so the leading zero byte is kept.
std::string ExtendedKey(unsigned char scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

Keys operator+(Keys first, const Keys& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

void Push(ScriptedTerminal& terminal, const Keys& keys) {
  for (const std::string& key : keys) terminal.PushKey(key);
}

std::vector<HostileLine> HostileLines() {
  // The piece has 26 characters, so the loop stops after 12 copies, at 312.
  std::string paste;
  while (paste.size() < 300) paste += "ABC xyz -+.E;'0123456789,\"";
  Keys controls;
  for (int code = 1; code < 32; ++code) {
    // A carriage return would end the entry early; callers add their own Enter.
    if (code != '\r') controls.emplace_back(1, static_cast<char>(code));
  }
  controls.emplace_back(1, '\x7f');
  // Digits with control characters that no editing key removes after them.
  Keys keptControls = Typed("12");
  for (const char code : {'\x01', '\x07', '\t', '\n', '\x1a', '\x1f', '\0'}) {
    keptControls.emplace_back(1, code);
  }
  Keys functionKeys;
  for (const int scanCode :
       {3, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83}) {
    // A 7 before each of the 22 keys gives deleting keys something to remove.
    functionKeys.push_back("7");
    functionKeys.push_back(ExtendedKey(static_cast<unsigned char>(scanCode)));
  }
  Keys highBytes;
  for (int code = 128; code < 256; ++code) highBytes.emplace_back(1, static_cast<char>(code));
  return {
      {"paste of 300 characters", Typed(paste)},
      {"number, then a paste", Typed("14.07" + paste)},
      {"control characters", controls},
      {"digits and kept control characters", keptControls},
      {"escape sequences", Typed("\x1b[A\x1b[1;5D\x1bOP\x1b[15~\x1b[200~5\x1b[201~\x1b]0;T\x07")},
      {"function and arrow keys", functionKeys},
      {"code page 437 bytes", highBytes},
  };
}

// Matching is exact, so both cases of a letter must be passed. Extended keys are never filtered:
// "Qq" leaves 255 + 254 = 509 keys.
Keys HostileKeys(std::string_view meaningful) {
  Keys keys;
  for (int scanCode = 1; scanCode < 256; ++scanCode) {
    keys.push_back(ExtendedKey(static_cast<unsigned char>(scanCode)));
  }
  for (int code = 0; code < 256; ++code) {
    if (meaningful.find(static_cast<char>(code)) == std::string_view::npos) {
      keys.emplace_back(1, static_cast<char>(code));
    }
  }
  return keys;
}

// Returns the whole offending text so that a failed comparison with "" prints it.
std::string NonFiniteText(const ScriptedTerminal& terminal, const RecordingPrinter& printer) {
  for (const ShownScreen& screen : terminal.Shown()) {
    const std::string text = screen.Text();
    if (HasNonFiniteNumber(text)) return text;
  }
  for (const std::string& job : printer.Jobs()) {
    if (HasNonFiniteNumber(job)) return job;
  }
  if (HasNonFiniteNumber(printer.OpenJob())) return printer.OpenJob();
  return {};
}

// Rows count from 1 and are searched singly, so text running over two rows is not found.
bool ScreenContains(const ShownScreen& screen, std::string_view text) {
  for (int row = 1; row <= ScreenRows; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string CorpusPath(const std::string& caseName, const std::string& fileName) {
  return std::string(WAVCO_CORPUS_DIR) + "/" + caseName + "/" + fileName;
}

namespace {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::string ReadCorpusFile(const std::string& caseName, const std::string& fileName) {
  return ReadWholeFile(CorpusPath(caseName, fileName));
}

std::string Shipped(const std::string& fileName) {
  return ReadWholeFile(std::string(WAVCO_SHIPPED_DATA_DIR) + "/" + fileName);
}

}  // namespace wavco
