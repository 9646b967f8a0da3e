#include "config/ConfigurationCheck.h"

#include <array>

#include "config/FieldReader.h"
#include "text/NumberText.h"

namespace wavco {

namespace {

enum class FieldKind { Number, Text, Latitude, Longitude };

struct FieldRule {
  const char* meaning;
  FieldKind kind;
};

// The 16 fields in the order of the file.
constexpr std::array<FieldRule, 16> Fields = {{
    {"the monitor type", FieldKind::Number},
    {"the foreground colour", FieldKind::Number},
    {"the background colour", FieldKind::Number},
    {"the call sign", FieldKind::Text},
    {"the home's name", FieldKind::Text},
    {"the home's latitude", FieldKind::Latitude},
    {"the home's longitude", FieldKind::Longitude},
    {"the default location's name", FieldKind::Text},
    {"the default location's latitude", FieldKind::Latitude},
    {"the default location's longitude", FieldKind::Longitude},
    {"reserved number 1", FieldKind::Number},
    {"reserved number 2", FieldKind::Number},
    {"reserved number 3", FieldKind::Number},
    {"reserved number 4", FieldKind::Number},
    {"reserved number 5", FieldKind::Number},
    {"reserved number 6", FieldKind::Number},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes 128-255 are letters of the PC character set that names may hold; below 32 and 127 are
// control characters.
bool IsPrintable(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) return false;
  }
  return true;
}

}  // namespace

bool IsNumberText(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < text.size() &&
      (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponentDigits = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return at == text.size();
}

std::optional<std::string> ConfigurationFault(ByteSource& source) {
  FieldReader reader(source);
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    const FieldRule& rule = Fields[i];
    const std::optional<std::string> text =
        rule.kind == FieldKind::Text ? reader.NextText() : reader.NextNumberText();
    const std::string field = "field " + std::to_string(i + 1) + ", " + rule.meaning;
    if (!text) return "it ends before its 16 fields, at " + field;
    if (!IsPrintable(*text)) return field + ", holds a control character";
    if (reader.LastFieldCut()) {
      return field + ", is longer than " + std::to_string(FieldReader::MaximumFieldLength) +
             " characters";
    }
    if (rule.kind == FieldKind::Latitude || rule.kind == FieldKind::Longitude) {
      const float limit = rule.kind == FieldKind::Latitude ? 90 : 180;
      if (!IsNumberText(*text)) return field + ", is not a number";
      const float degrees = NumberValue(*text);
      if (!(degrees >= -limit && degrees <= limit)) {
        return field + ", is outside -" + std::to_string(static_cast<int>(limit)) + " to " +
               std::to_string(static_cast<int>(limit)) + " degrees";
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> ConfigurationFault(std::string_view bytes) {
  MemorySource source(bytes);
  return ConfigurationFault(source);
}

}  // namespace wavco
