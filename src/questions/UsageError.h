#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace wavco {

// A mistake in the arguments of wavco: reported as one line (and, for a name that matches
// several places or none, the candidates below it), then "see 'wavco --help'"; exit status 2.
// A control character of the typed text quoted in a report shows as "?", so that the report
// stays one line and sends nothing to the terminal.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message, std::vector<std::string> details = {})
      : std::runtime_error(Printable(message)), details_(std::move(details)) {
    for (std::string& line : details_) line = Printable(line);
  }
  const std::vector<std::string>& Details() const { return details_; }

  // The text with each control character as "?".
  static std::string Printable(std::string text) {
    for (char& c : text) {
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    }
    return text;
  }

 private:
  std::vector<std::string> details_;
};

}  // namespace wavco
