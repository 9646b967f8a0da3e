#include "config/FieldReader.h"

namespace wavco {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

void FieldReader::SkipBlanks() {
  while (!AtEnd() && Peek() == ' ') stream_.Skip();
}

// After a field: blanks and tabs, then one separator, a comma or a line end (CR LF, or a lone
// CR or LF). Anything else is left to begin the next field.
void FieldReader::EndField() {
  while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) stream_.Skip();
  if (AtEnd()) return;
  if (Peek() == ',') {
    stream_.Skip();
  } else if (Peek() == '\r') {
    stream_.Skip();
    if (!AtEnd() && Peek() == '\n') stream_.Skip();
  } else if (Peek() == '\n') {
    stream_.Skip();
  }
}

std::optional<std::string> FieldReader::NextNumberText() {
  SkipBlanks();
  if (AtEnd()) return std::nullopt;
  // The run stops after 255 characters; what follows begins the next field.
  std::string text;
  while (!AtEnd() && text.size() < MaximumFieldLength && Peek() != ',' && Peek() != ' ' &&
         !IsLineEnd(Peek())) {
    text += Peek();
    stream_.Skip();
  }
  lastCut_ = !AtEnd() && Peek() != ',' && Peek() != ' ' && !IsLineEnd(Peek());
  EndField();
  return text;
}

std::optional<std::string> FieldReader::NextText() {
  SkipBlanks();
  if (AtEnd()) return std::nullopt;
  // One character more than is kept tells a field that was cut.
  std::string text;
  if (Peek() == '"') {
    stream_.Skip();
    stream_.TakeUntil("\"", text, MaximumFieldLength + 1);
    if (!AtEnd()) stream_.Skip();  // the closing quote
  } else {
    stream_.TakeUntil(",\r\n", text, MaximumFieldLength + 1);
  }
  lastCut_ = text.size() > MaximumFieldLength;
  if (lastCut_) text.resize(MaximumFieldLength);
  EndField();
  return text;
}

}  // namespace wavco
