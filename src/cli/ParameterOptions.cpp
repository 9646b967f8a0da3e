#include "cli/ParameterOptions.h"

namespace wavco {

std::string OptionNames(const ParameterFacts& facts) {
  const std::string name = "--" + facts.name;
  if (facts.shortName == 0) return name;
  return std::string("-") + facts.shortName + "," + name;
}

}  // namespace wavco
