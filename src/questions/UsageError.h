#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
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

  // The option or query parameter at fault, without its dashes ("date"), for a reader that
  // marks the field: the one named by AtParameter, else the option a message "--date: ..."
  // starts with; "" when the mistake is not one parameter's.
  std::string Parameter() const { return parameter_.empty() ? OptionOfMessage() : parameter_; }
  // The sentence in words, without the option's spelling: the one WithReason gave, else the
  // message without a leading "--date: ".
  std::string Reason() const {
    if (!reason_.empty()) return reason_;
    const std::string option = OptionOfMessage();
    const std::string message = what();
    return option.empty() ? message : message.substr(option.size() + 4);
  }

  // The same error, marked as the parameter's (a place of "to", "from" or "place").
  UsageError& AtParameter(std::string name) {
    parameter_ = std::move(name);
    return *this;
  }
  // The same error with its sentence for a reader that knows no option spellings.
  UsageError& WithReason(std::string reason) {
    reason_ = Printable(std::move(reason));
    return *this;
  }

  // The text with each control character as "?".
  static std::string Printable(std::string text) {
    for (char& c : text) {
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    }
    return text;
  }

 private:
  // "date" of a message "--date: ...", else "".
  std::string OptionOfMessage() const {
    const std::string_view message = what();
    const std::size_t colon = message.find(": ");
    if (!message.starts_with("--") || colon == std::string_view::npos) return "";
    const std::string_view name = message.substr(2, colon - 2);
    if (name.empty() || name.find_first_of(" \"") != std::string_view::npos) return "";
    return std::string(name);
  }

  std::vector<std::string> details_;
  std::string parameter_;
  std::string reason_;
};

}  // namespace wavco
