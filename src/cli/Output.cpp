#include "cli/Output.h"

#include <charconv>
#include <cmath>

#include "platform/Cp437.h"

namespace wavco {

namespace {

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

Json JsonNumber(float value) {
  if (!std::isfinite(value)) return nullptr;
  // A whole number within the exact range of an integer is written as one; any other value as
  // the double of its shortest float digits, which the writer prints with those same digits
  // (a double holds every decimal of up to 15 digits exactly enough to give it back).
  if (value == std::trunc(value) && std::fabs(value) < 9.0e15f) {
    return static_cast<std::int64_t>(value);
  }
  const std::string digits = ShortestText(value);
  double reread = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), reread);
  return reread;
}

std::string FixedText(float value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return ShortestText(value);
  return std::string(buffer, result.ptr);
}

std::string DisplayName(std::string_view name) {
  std::string text;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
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

Json PlaceJson(const Place& place) {
  return {{"name", DisplayName(place.name)},
          {"table", SourceLabel(place)},
          {"latitude_deg", JsonNumber(place.location.latitude)},
          {"longitude_deg", JsonNumber(EastLongitude(place))},
          {"locator", LocatorOf(place.location.latitude, EastLongitude(place))}};
}

void WriteJson(std::ostream& out, const Json& document) {
  // A typed text that is not UTF-8 (a query echoed back) gets replacement characters.
  out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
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
    if (characters == width) break;
    out.append(text.substr(i, length));
    i += length;
    ++characters;
  }
  out.append(width - characters, ' ');
  return out;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace wavco
