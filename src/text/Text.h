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

}  // namespace wavco
