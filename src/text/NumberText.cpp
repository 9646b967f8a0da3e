#include "text/NumberText.h"

#include "text/DecimalDigits.h"

namespace wavco {

namespace {

// "E", the exponent's sign and at least three digits.
std::string ExponentText(int exponent) {
  std::string text = exponent < 0 ? "E-" : "E+";
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (digits.size() < 3) text.append(3 - digits.size(), '0');
  return text + digits;
}

}  // namespace

std::string PlainNumberText(float value) {
  const DecimalDigits decimal = SignificantDigits(value);
  std::string text = decimal.negative ? "-" : " ";
  // Not reachable from typed or file values; shown plainly rather than as digits.
  if (!decimal.finite) return text + (decimal.isNaN ? "NAN" : "INF");

  const std::string digits = TrimmedDigits(decimal);
  if (digits == "0") return text + "0";

  const int count = static_cast<int>(digits.size());
  const int exponent = decimal.exponent;
  const int fractionDigits = count - 1 - exponent;  // digits after the point, when positive

  if (fractionDigits <= 0) {
    if (exponent + 1 <= SignificantDigitCount) {
      return text + digits + std::string(static_cast<std::size_t>(-fractionDigits), '0');
    }
  } else if (fractionDigits <= SignificantDigitCount) {
    if (exponent >= 0) {
      const auto whole = static_cast<std::size_t>(exponent + 1);
      return text + digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return text + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }

  text += digits.substr(0, 1);
  if (count > 1) text += "." + digits.substr(1);
  return text + ExponentText(exponent);
}

}  // namespace wavco
