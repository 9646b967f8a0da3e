#pragma once

#include <string>
#include <string_view>

namespace wavco {

// Parts of texts that never fail: asking for more than exists gives what exists, and a middle
// part that starts beyond the end is empty. Positions count from 1.
std::string Left(std::string_view text, std::size_t count);
std::string Right(std::string_view text, std::size_t count);
std::string Mid(std::string_view text, std::size_t start,
                std::size_t count = std::string_view::npos);

// An ASCII digit 0-9, whatever the locale (std::isdigit depends on it and takes no plain char).
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks and tabs at its start and end.
std::string_view Trimmed(std::string_view text);

// The last two decimal digits of a whole number of zero or more, with a leading zero: 7 gives
// "07", 23 "23", 2026 "26".
std::string TwoDigits(int value);

}  // namespace wavco
