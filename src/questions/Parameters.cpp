/*
 * Builds the help wording for declared parameters and reads a flag's value. HelpLine joins a
 * choice's alternatives through AlternativesText and adds the default once, either beside its
 * choice or at the end.
 */
#include "questions/Parameters.h"

#include "questions/Output.h"
#include "questions/UsageError.h"

namespace wavco {

std::string HelpLine(const ParameterFacts& facts) {
  std::string line = facts.help;
  bool defaultShown = false;
  if (facts.kind == ParameterKind::Choice) {
    // The choices after the help, the default among them marked where it is one.
    std::vector<std::string> choices = facts.choices;
    for (std::string& choice : choices) {
      // A default that only describes a meaning, such as "input", is not marked here even if a
      // choice has the same spelling; it goes to the end of the line.
      if (facts.defaultIsValue && choice == facts.defaultText) {
        choice += " (default)";
        defaultShown = true;
      }
    }
    line += (line.empty() ? "" : " ") + AlternativesText(choices);
  }
  if (facts.defaultText.empty() || defaultShown) return line;
  return line + " (default: " + facts.defaultText + ")";
}

std::string RangeText(SettingRange range, std::string_view unit) {
  return ShortestText(range.lowest) + "-" + ShortestText(range.highest) + std::string(unit);
}

std::string AlternativesText(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The last word gets " or ", earlier ones a comma; a single word gets neither.
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

bool FlagValue(const std::string& name, const std::string& value) {
  if (value.empty() || value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  throw UsageError(name + ": \"" + value + "\" is not true or false");
}

}  // namespace wavco
