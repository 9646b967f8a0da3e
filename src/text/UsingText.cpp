#include <cstddef>

#include "text/DecimalDigits.h"
#include "text/NumberText.h"

namespace wavco {

namespace {

struct Picture {
  int integerPositions = 0;   // "#" before the point (or in all of a picture without one)
  int fractionPositions = 0;  // "#" after the point
};

Picture ReadPicture(std::string_view picture) {
  Picture layout;
  bool afterPoint = false;
  for (const char character : picture) {
    if (character == '.' && !afterPoint) {
      afterPoint = true;
    } else if (character == '#') {
      ++(afterPoint ? layout.fractionPositions : layout.integerPositions);
    }
  }
  return layout;
}

// The decimal text rounded to a number of fraction digits, half away from zero on the 16
// significant digits: the integer digits without leading zeros (empty below 1) and exactly
// fractionCount fraction digits.
struct RoundedDigits {
  std::string integer;
  std::string fraction;
};

RoundedDigits RoundDigits(const DecimalDigits& decimal, int fractionCount) {
  const std::string& digits = decimal.digits;
  const int available = static_cast<int>(digits.size());
  const int kept = decimal.exponent + 1 + fractionCount;

  std::string scaled;  // the kept digits as a whole number of units of 10^-fractionCount
  bool roundUp = false;
  if (kept >= available) {
    scaled = digits + std::string(static_cast<std::size_t>(kept - available), '0');
  } else if (kept >= 0) {
    scaled = digits.substr(0, static_cast<std::size_t>(kept));
    roundUp = digits[static_cast<std::size_t>(kept)] >= '5';
  }
  if (roundUp) {
    int position = static_cast<int>(scaled.size()) - 1;
    while (position >= 0 && scaled[static_cast<std::size_t>(position)] == '9') {
      scaled[static_cast<std::size_t>(position--)] = '0';
    }
    if (position >= 0) {
      ++scaled[static_cast<std::size_t>(position)];
    } else {
      scaled.insert(scaled.begin(), '1');
    }
  }

  const auto fractionSize = static_cast<std::size_t>(fractionCount);
  if (scaled.size() < fractionSize) scaled.insert(0, fractionSize - scaled.size(), '0');
  RoundedDigits rounded;
  rounded.integer = scaled.substr(0, scaled.size() - fractionSize);
  rounded.fraction = scaled.substr(scaled.size() - fractionSize);
  const auto firstSignificant = rounded.integer.find_first_not_of('0');
  rounded.integer.erase(
      0, firstSignificant == std::string::npos ? rounded.integer.size() : firstSignificant);
  return rounded;
}

// What a number that does not fit its picture shows instead.
std::string OverflowText(float value) {
  std::string plain = PlainNumberText(value);
  if (!plain.empty() && plain.front() == ' ') plain.erase(0, 1);
  return "%" + plain + " ";
}

}  // namespace

std::string UsingText(std::string_view picture, float value) {
  const DecimalDigits decimal = SignificantDigits(value);
  if (!decimal.finite) return OverflowText(value);

  const Picture layout = ReadPicture(picture);
  RoundedDigits rounded = RoundDigits(decimal, layout.fractionPositions);
  const std::size_t positions = static_cast<std::size_t>(layout.integerPositions);
  const std::string sign = decimal.negative ? "-" : "";
  if (sign.size() + rounded.integer.size() > positions) return OverflowText(value);
  if (rounded.integer.empty() && sign.size() < positions) rounded.integer = "0";

  const std::string integerField =
      std::string(positions - sign.size() - rounded.integer.size(), ' ') + sign + rounded.integer;

  std::string text;
  text.reserve(picture.size());
  std::size_t integerNext = 0;
  std::size_t fractionNext = 0;
  bool afterPoint = false;
  for (const char character : picture) {
    if (character == '.' && !afterPoint) {
      afterPoint = true;
      text.push_back('.');
    } else if (character == '#') {
      text.push_back(afterPoint ? rounded.fraction[fractionNext++] : integerField[integerNext++]);
    } else {
      text.push_back(character);
    }
  }
  return text;
}

}  // namespace wavco
