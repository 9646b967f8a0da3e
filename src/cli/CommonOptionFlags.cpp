#include "cli/CommonOptionFlags.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace wavco {

namespace {

// The text after `prefix` and before `suffix` in `text`, or nothing when it has neither.
std::optional<std::string> Between(const std::string& text, std::string_view prefix,
                                   std::string_view suffix) {
  const std::size_t start = text.find(prefix);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t from = start + prefix.size();
  const std::size_t end = suffix.empty() ? text.size() : text.find(suffix, from);
  if (end == std::string::npos) return std::nullopt;
  return text.substr(from, end - from);
}

// "a, b or c" of CLI11's "{a,b,c}".
std::string Alternatives(std::string list) {
  std::string words;
  for (std::size_t comma; (comma = list.find(',')) != std::string::npos;) {
    words += list.substr(0, comma) + ", ";
    list.erase(0, comma + 1);
  }
  if (words.empty()) return list;
  words.erase(words.size() - 2);
  return words + " or " + list;
}

}  // namespace

void RefuseEmptyValues(CLI::App& app) {
  for (CLI::Option* option : app.get_options()) {
    const bool named = !option->get_lnames().empty() || !option->get_snames().empty();
    if (!named || option->get_type_size_max() == 0) continue;
    option->transform(CLI::Validator(
        [](std::string& value) {
          return value.empty() ? std::string("an empty value; give one, or leave the option out")
                               : std::string();
        },
        ""));
  }
  for (CLI::App* command : app.get_subcommands({})) RefuseEmptyValues(*command);
}

std::string UsageMessage(const CLI::ParseError& error) {
  const std::string text = error.what();
  const auto name = [&](std::string_view separator) {
    return text.substr(0, text.find(separator));
  };
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    if (const auto times = Between(text, ": At Most 1 required but received ", "")) {
      return name(": ") + " is given " + *times + " times; give it once";
    }
    if (text.ends_with(" missing")) return name(": ") + " needs a value";
  } else if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
    // The range is the end of the report, whatever the value holds.
    const std::size_t range = text.rfind(" not in range ");
    const auto value = Between(text.substr(0, range), ": Value ", "");
    const std::string bounds = range == std::string::npos ? "" : text.substr(range + 14);
    const std::size_t to = bounds.find(" to ");
    if (value && to != std::string::npos) {
      return name(": ") + ": \"" + *value + "\" is not a whole number from " +
             bounds.substr(0, to) + " to " + bounds.substr(to + 4);
    }
    if (const auto members = Between(text, " not in {", "}")) {
      const std::size_t start = name(": ").size() + 2;
      const std::string member = text.substr(start, text.find(" not in {") - start);
      return name(": ") + ": \"" + member + "\" is not " + Alternatives(*members);
    }
  } else if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    if (const auto option = Between(text, "Could not convert: ", " = ")) {
      return *option + ": \"" + text.substr(text.find(" = ") + 3) + "\" is not a number";
    }
  } else if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    const std::size_t excludes = text.find(" excludes ");
    if (excludes != std::string::npos) {
      return text.substr(0, excludes) + " and " + text.substr(excludes + 10) +
             " cannot both be given";
    }
  } else if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::size_t colon = text.find(": ");
    if (colon != std::string::npos) {
      // The arguments are parsed from a reversed list, and CLI11 names them in its order.
      std::vector<std::string> extras;
      std::istringstream words(text.substr(colon + 2));
      for (std::string word; words >> word;) extras.insert(extras.begin(), word);
      if (extras.size() == 1 && extras[0].starts_with('-')) return "unknown option " + extras[0];
      std::string message = extras.size() == 1 ? "unexpected argument" : "unexpected arguments";
      for (const std::string& word : extras) message += " " + word;
      return message;
    }
  }
  return text;
}

}  // namespace wavco
