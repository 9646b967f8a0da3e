#include "text/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace wavco {

DecimalDigits SignificantDigits(float value) {
  DecimalDigits decimal;
  if (std::isnan(value)) {
    decimal.finite = false;
    decimal.isNaN = true;
    return decimal;
  }
  decimal.negative = value < 0.0f;
  if (std::isinf(value)) {
    decimal.finite = false;
    return decimal;
  }
  if (value == 0.0f) {
    decimal.digits.assign(SignificantDigitCount, '0');
    return decimal;
  }

  // Scientific form with 15 digits after the point: "d.ddddddddddddddde+XX", correctly
  // rounded from the exact binary value and independent of the locale.
  char buffer[48];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, SignificantDigitCount - 1);
  const char* text = buffer;
  decimal.digits.push_back(*text++);
  ++text;  // the point
  while (*text != 'e') decimal.digits.push_back(*text++);
  ++text;
  const bool negativeExponent = *text++ == '-';
  int exponent = 0;
  std::from_chars(text, result.ptr, exponent);
  decimal.exponent = negativeExponent ? -exponent : exponent;
  return decimal;
}

std::string TrimmedDigits(const DecimalDigits& decimal) {
  const auto last = decimal.digits.find_last_not_of('0');
  if (last == std::string::npos) return "0";
  return decimal.digits.substr(0, last + 1);
}

}  // namespace wavco
