#pragma once

#include <string>
#include <vector>

#include "config/Configuration.h"
#include "console/Console.h"
#include "installer/NoPrinter.h"
#include "support/ScreenRows.h"
#include "support/ScriptedTerminal.h"
#include "support/WorkingDirectory.h"

namespace wavco {

// An installer on a scripted terminal in a fresh temporary directory. Its printer stops the
// test if the installer ever prints.
struct InstallerFixture {
  WorkingDirectory directory;
  ScriptedTerminal terminal;
  NoPrinter printer;
  Console console{terminal, printer};
};

// The lines of a file's text, each without its CR LF.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace wavco
