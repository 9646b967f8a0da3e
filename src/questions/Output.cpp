/*
 * Turns values, names and rows into the text that commands print. Number helpers go through
 * std::to_chars or a chart picture, and names go from code page 437 bytes to UTF-8. The padding
 * helpers then line up columns, PadText by UTF-8 characters and PadLeft by bytes.
 */
#include "questions/Output.h"

#include <charconv>
#include <cmath>

#include "platform/Cp437.h"
#include "text/NumberText.h"

namespace wavco {

namespace {

// The code point's size decides between one and four bytes: six bits go into each continuation
// byte and the rest into the lead byte. U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ShortestText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string CoordinateText(float value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return ShortestText(value);
  return std::string(buffer, result.ptr);
}

std::string PictureText(std::string_view picture, float value) {
  std::string text = UsingText(picture, value);
  // When the text is all blanks, find_first_not_of gives npos and the erase empties it.
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string DisplayName(std::string_view name) {
  std::string text;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Byte 127 is a control byte too, so it takes the glyph path with those below 32.
    if (byte >= 32 && byte < 127) {
      text += c;
    } else {
      AppendUtf8(text, Cp437ToUnicode(byte));
    }
  }
  return text;
}

void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out << ',';
    const std::string& field = fields[i];
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      out << field;
      continue;
    }
    out << '"';
    for (char c : field) {
      if (c == '"') out << '"';
      out << c;
    }
    out << '"';
  }
  out << "\r\n";
}

std::string PadText(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    // Checked before appending, so a character is kept whole or dropped whole.
    if (characters == width) break;
    out.append(text.substr(i, length));
    i += length;
    ++characters;
  }
  // The loop stops at the width, so this unsigned subtraction cannot wrap.
  out.append(width - characters, ' ');
  return out;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  // The size is compared first because the unsigned subtraction would wrap for a longer text.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace wavco
