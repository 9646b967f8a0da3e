#pragma once

#include <optional>
#include <string_view>

namespace wavco {

class Console;

// The first well-formed decimal number in a typed text, picked out by the entry state machine;
// no value when the text holds none.
std::optional<float> ScanNumber(std::string_view text);

// ScanNumber with an inclusive range check. A number out of range prints the two-line
// "*** INVALID VALUE ***" message on the console and gives no value.
std::optional<float> CheckNumber(Console& console, std::string_view text, float lowest,
                                 float highest);

}  // namespace wavco
