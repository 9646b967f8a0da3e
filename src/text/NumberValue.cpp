#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

#include "text/NumberText.h"
#include "text/Text.h"

namespace wavco {

namespace {

bool IsExponentLetter(char character) {
  return character == 'E' || character == 'e' || character == 'D' || character == 'd';
}

}  // namespace

float NumberValue(std::string_view text) {
  std::size_t at = 0;
  const auto peek = [&]() { return at < text.size() ? text[at] : '\0'; };
  while (peek() == ' ' || peek() == '\t' || peek() == '\n') ++at;

  // The number is copied into a normalised form ("-123.45e-6") that std::from_chars reads
  // exactly, whatever the locale and whichever exponent letter was typed.
  std::string normal;
  bool negative = false;
  if (peek() == '+' || peek() == '-') negative = text[at++] == '-';
  if (negative) normal.push_back('-');

  std::size_t mantissaDigits = 0;
  int leadingPower = 0;  // power of ten of the first non-zero mantissa digit, before the exponent
  bool seenNonZero = false;
  int integerDigits = 0;
  while (IsDigit(peek())) {
    if (!seenNonZero && peek() != '0') seenNonZero = true;
    if (seenNonZero) ++integerDigits;
    normal.push_back(text[at++]);
    ++mantissaDigits;
  }
  if (mantissaDigits == 0) normal.push_back('0');
  normal.push_back('.');
  int fractionPlace = 0;
  if (peek() == '.') {
    ++at;
    while (IsDigit(peek())) {
      ++fractionPlace;
      if (!seenNonZero && peek() != '0') {
        seenNonZero = true;
        leadingPower = -fractionPlace;
      }
      normal.push_back(text[at++]);
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0 || !seenNonZero) return 0.0f;
  if (integerDigits > 0) leadingPower = integerDigits - 1;

  long exponentValue = 0;  // saturated: only its size relative to the float range matters
  if (IsExponentLetter(peek())) {
    std::size_t exponentAt = at + 1;
    bool negativeExponent = false;
    if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-')) {
      negativeExponent = text[exponentAt++] == '-';
    }
    const std::size_t firstExponentDigit = exponentAt;
    while (exponentAt < text.size() && IsDigit(text[exponentAt])) {
      exponentValue = std::min(exponentValue * 10 + (text[exponentAt++] - '0'), 1000000L);
    }
    if (exponentAt > firstExponentDigit) {
      if (negativeExponent) exponentValue = -exponentValue;
      normal += "e" + std::to_string(exponentValue);
    } else {
      exponentValue = 0;
    }
  }

  float value = 0.0f;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large for a float: the largest finite float with the number's sign, so that no
    // later step sees an infinity or NaN. Too small: zero.
    if (leadingPower + exponentValue < 0) return 0.0f;
    const float largest = std::numeric_limits<float>::max();
    return negative ? -largest : largest;
  }
  return value;
}

}  // namespace wavco
