#include "text/Text.h"

namespace wavco {

std::string Left(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, count));
}

std::string Right(std::string_view text, std::size_t count) {
  if (count >= text.size()) return std::string(text);
  return std::string(text.substr(text.size() - count));
}

std::string Mid(std::string_view text, std::size_t start, std::size_t count) {
  // Position 0 is taken as 1, so a computed start of 0 still yields the text's beginning.
  const std::size_t offset = start == 0 ? 0 : start - 1;
  if (offset >= text.size()) return std::string();
  return std::string(text.substr(offset, count));
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

}  // namespace wavco
