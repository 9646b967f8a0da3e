#pragma once

// A question's parameters, each declared once: its name, kind, whether it repeats, its default,
// range, help and the doors that take it. The command line's options (cli/ParameterOptions.h),
// the query's parsing and the OpenAPI description's parameters (serve/) are made from the
// declarations, so that no door holds a name, default, range or help of its own; the tests
// compare the manual and the README with them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/SettingRanges.h"

namespace wavco {

// What a parameter's value is, for the help and the OpenAPI schema; the value itself is checked
// by the question's answer, the same for both doors.
enum class ParameterKind {
  Text,         // any text: a place, a name query, a file
  Date,         // YYYY-MM-DD (sunspots: or YYYY-MM)
  Time,         // HH:MM or HHMM
  Number,       // a decimal number within its range
  WholeNumber,  // a whole number within its range
  Choice,       // one of its choices
  List,         // items separated by commas
  Size,         // WIDTHxHEIGHT in pixels
  Flag,         // given or not; a query's value is true, false, 1, 0 or empty (true)
};

// The doors that take a parameter: the command line (an option or the command's arguments),
// the query of wavco serve, or both.
enum class Doors { CommandLine = 1, Query = 2, Both = 3 };

constexpr bool TakenBy(Doors doors, Doors door) {
  return (static_cast<int>(doors) & static_cast<int>(door)) != 0;
}

// What a parameter is, without the question it belongs to.
struct ParameterFacts {
  std::string name{};  // the long option (--freq) and the query parameter (freq=)
  ParameterKind kind = ParameterKind::Text;
  Doors doors = Doors::Both;
  std::string help{};       // one line, without the default (a choice's: without its choices)
  std::string valueName{};  // the value as the help shows it: "MHZ", "PLACE"
  bool repeats = false;     // given any number of times, each value taken in turn
  // The default: the value a question takes when the parameter is not given ("14.1"), or
  // what that means when it is no value ("home", "today, UTC"); "" for none.
  std::string defaultText{};
  bool defaultIsValue = false;          // defaultText is the value itself
  std::optional<SettingRange> range{};  // a number's values, both ends included
  std::string unit{};                   // of the range: " MHz"
  std::vector<std::string> choices{};   // a choice's values
  char shortName = 0;                   // -o for --output; 0 for none
  bool arguments = false;               // the command's arguments rather than an option
  bool required = false;
};

// The help's line: the declared help, a choice's choices, then the default: "Output: text
// (default), csv or json", "Order: distance, far, muf or name (default: input)".
std::string HelpLine(const ParameterFacts& facts);

// "0-300", "2-50 MHz": a range as the help shows it.
std::string RangeText(SettingRange range, std::string_view unit = "");

// "a, b or c".
std::string AlternativesText(const std::vector<std::string>& words);

// A parameter of the question struct Q: its facts and what a value given for it does. `take`
// receives each value as given (a flag's "true" or "false"); a repeated parameter's values
// arrive one at a time, in their order.
template <typename Q>
struct Parameter {
  ParameterFacts facts;
  std::function<void(Q& question, const std::string& value)> take;
};

template <typename Q>
using Parameters = std::vector<Parameter<Q>>;

// The facts of each parameter that `door` takes.
template <typename Q>
std::vector<ParameterFacts> FactsFor(const Parameters<Q>& parameters, Doors door) {
  std::vector<ParameterFacts> facts;
  for (const Parameter<Q>& parameter : parameters) {
    if (TakenBy(parameter.facts.doors, door)) facts.push_back(parameter.facts);
  }
  return facts;
}

// A flag's value in a query: true for "", "true" and "1", false for "false" and "0"; anything
// else throws UsageError naming the option.
bool FlagValue(const std::string& name, const std::string& value);

}  // namespace wavco
