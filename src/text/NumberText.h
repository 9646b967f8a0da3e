#pragma once

#include <string>
#include <string_view>

namespace wavco {

// The plain form of a number: a blank or "-", then the value's 16 significant digits with
// trailing zeros removed, as a whole number, a decimal fraction (".5", not "0.5") or in
// exponent form ("5.000000074505806E-002").
std::string PlainNumberText(float value);

// The value laid out in a picture of "#" digit positions with at most one ".", other
// characters copied ("##.###", " ##.#"); "%" and the plain form when it does not fit.
std::string UsingText(std::string_view picture, float value);

// The value of the decimal number at the start of the text after leading blanks, tabs and line
// feeds: sign, digits, point and fraction, exponent with E or D in either case. 0 when there is
// no digit before the number ends.
float NumberValue(std::string_view text);

}  // namespace wavco
