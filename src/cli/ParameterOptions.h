#pragma once

// The command line's door onto a question's declared parameters (questions/Parameters.h): each
// parameter the command line takes becomes a CLI11 option, flag or the command's arguments,
// with the declared name, value name and help, and gives its values to the question as the
// declaration says.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "questions/Parameters.h"

namespace wavco {

// The options' names of a parameter: "-o,--output", "--freq".
std::string OptionNames(const ParameterFacts& facts);

// Adds the command line's parameters of `parameters` to `command`, in their order; the values
// go to `question` when the arguments are parsed.
template <typename Q>
void AddParameterOptions(CLI::App& command, const std::shared_ptr<Q>& question,
                         const Parameters<Q>& parameters) {
  for (const Parameter<Q>& parameter : parameters) {
    const ParameterFacts& facts = parameter.facts;
    if (!TakenBy(facts.doors, Doors::CommandLine)) continue;
    const auto take = parameter.take;
    const std::string help = HelpLine(facts);
    CLI::Option* option = nullptr;
    if (facts.kind == ParameterKind::Flag) {
      option = command.add_flag_callback(
          OptionNames(facts), [question, take] { take(*question, "true"); }, help);
    } else if (facts.repeats) {
      option = command.add_option_function<std::vector<std::string>>(
          facts.arguments ? facts.name : OptionNames(facts),
          [question, take](const std::vector<std::string>& values) {
            for (const std::string& value : values) take(*question, value);
          },
          help);
      // A repeated option takes one value each time it is given; the rest are arguments.
      if (!facts.arguments) option->allow_extra_args(false);
    } else {
      option = command.add_option_function<std::string>(
          facts.arguments ? facts.name : OptionNames(facts),
          [question, take](const std::string& value) { take(*question, value); }, help);
    }
    if (!facts.valueName.empty() || facts.arguments) option->type_name(facts.valueName);
    if (facts.required) option->required();
  }
}

}  // namespace wavco
