#include "config/FieldReader.h"

namespace wavco {
namespace {

constexpr std::size_t MaximumNumberLength = 255;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

void FieldReader::SkipBlanks() {
  while (!AtEnd() && Peek() == ' ') ++position_;
}

// After a field: blanks and tabs, then one separator, a comma or a line end (CR LF, or a lone
// CR or LF). Anything else is left to begin the next field.
void FieldReader::EndField() {
  while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++position_;
  if (AtEnd()) return;
  if (Peek() == ',') {
    ++position_;
  } else if (Peek() == '\r') {
    ++position_;
    if (!AtEnd() && Peek() == '\n') ++position_;
  } else if (Peek() == '\n') {
    ++position_;
  }
}

std::optional<std::string> FieldReader::NextNumberText() {
  SkipBlanks();
  if (AtEnd()) return std::nullopt;
  const std::size_t start = position_;
  while (!AtEnd() && position_ - start < MaximumNumberLength && Peek() != ',' && Peek() != ' ' &&
         !IsLineEnd(Peek())) {
    ++position_;
  }
  std::string text(bytes_.substr(start, position_ - start));
  EndField();
  return text;
}

std::optional<std::string> FieldReader::NextText() {
  SkipBlanks();
  if (AtEnd()) return std::nullopt;
  std::string text;
  if (Peek() == '"') {
    ++position_;
    const std::size_t close = bytes_.find('"', position_);
    const std::size_t end = close == std::string_view::npos ? bytes_.size() : close;
    text = bytes_.substr(position_, end - position_);
    position_ = close == std::string_view::npos ? end : close + 1;
  } else {
    const std::size_t start = position_;
    while (!AtEnd() && Peek() != ',' && !IsLineEnd(Peek())) ++position_;
    text = bytes_.substr(start, position_ - start);
  }
  EndField();
  return text;
}

}  // namespace wavco
