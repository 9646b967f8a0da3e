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

}  // namespace wavco
