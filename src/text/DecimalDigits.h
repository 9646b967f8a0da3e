#pragma once

#include <string>

namespace wavco {

// A float as the 16 significant decimal digits of its exact value, rounded to nearest with
// halves to even: value = 0.d1d2...d16 x 10^(exponent + 1), that is d1.d2...d16 x 10^exponent.
// The common source of the plain and the picture forms of a number.
struct DecimalDigits {
  bool negative = false;  // the value is below zero (never for zero itself, whatever its sign)
  bool finite = true;     // false for infinity and NaN, whose digits are empty
  bool isNaN = false;
  std::string digits;  // 16 digits, the first non-zero unless the value is zero ("0000...")
  int exponent = 0;    // power of ten of the first digit
};

inline constexpr int SignificantDigitCount = 16;

DecimalDigits SignificantDigits(float value);

// The digits with the zeros at their end removed; "0" for zero.
std::string TrimmedDigits(const DecimalDigits& decimal);

}  // namespace wavco
