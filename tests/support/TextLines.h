#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wavco {

// The text without the blanks at its end.
inline std::string Trimmed(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

// The lines of a text, each without its CR LF; bytes after the last CR LF form a last line.
inline std::vector<std::string> CrLfLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto end = text.find("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace wavco
