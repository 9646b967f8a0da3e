#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/Configuration.h"
#include "support/ProgramFixture.h"

namespace wavco {

// Ends the test process with SIGALRM when a run takes more than a minute, so that a hang is
// reported as a failure instead of holding up the test suite.
struct HangGuard {
  HangGuard();
  ~HangGuard();
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

// wavcopre as the program fixture runs it, under a hang guard and started from the
// configuration file in the directory, as main starts it.
struct ProgramRun : HangGuard, ProgramFixture {
  void Start() { ProgramFixture::Start(ReadConfiguration()); }
};

// Keys as the scripted terminal takes them: one text per key.
using Keys = std::vector<std::string>;

// Each byte of the text as one key.
Keys Typed(std::string_view text);
// The text, then Enter.
Keys Line(std::string_view text);
// An extended key: a zero and the scan code.
std::string ExtendedKey(unsigned char scanCode);
Keys operator+(Keys first, const Keys& second);
void Push(ScriptedTerminal& terminal, const Keys& keys);

// Typed input no prompt expects, each without the Enter that ends it: a long paste, control
// characters, terminal escape sequences, function and arrow keys, code page 437 bytes.
struct HostileLine {
  std::string name;
  Keys keys;
};
std::vector<HostileLine> HostileLines();

// Single keys no key wait expects: every extended key, every control character, every byte
// from 128 up, and the printable characters outside the given ones.
Keys HostileKeys(std::string_view meaningful);

// The first place where a screen shown at a key wait, or a printed job, holds a number text
// that is not finite: "NAN" or "INF" after a blank, a minus or a percent sign, as the plain
// and picture forms write them. Empty when there is none.
std::string NonFiniteText(const ScriptedTerminal& terminal, const RecordingPrinter& printer);

// Whether any row of the screen contains the text.
bool ScreenContains(const ShownScreen& screen, std::string_view text);

// The path of a committed bad file: corpus/<case>/<file>.
std::string CorpusPath(const std::string& caseName, const std::string& fileName);
std::string ReadCorpusFile(const std::string& caseName, const std::string& fileName);
// The bytes of a shipped data file (data/<file>).
std::string Shipped(const std::string& fileName);

}  // namespace wavco
