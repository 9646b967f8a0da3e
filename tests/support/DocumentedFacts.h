#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace wavco::test {

// A fact that a document of the checkout (the manual page, the README) states in words, and
// the values the program's constants give it: `pattern` finds the statement, each of its
// groups one value.
struct DocumentedFact {
  std::string file;  // below the checkout: "man/wavco.1", "README.md"
  std::string fact;  // what is stated, for the report: "the frequency's range"
  std::string pattern;
  std::vector<std::string> values;  // numbers are compared as the floats they read as
};

inline std::string CheckoutFile(const std::string& file) {
  std::ifstream in(std::string(WAVCO_SOURCE_DIR) + "/" + file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether two texts state the same value: the same float for numbers ("2.0" and "2"), the
// same text otherwise.
inline bool SameValue(const std::string& stated, const std::string& expected) {
  char* statedEnd = nullptr;
  char* expectedEnd = nullptr;
  const float a = std::strtof(stated.c_str(), &statedEnd);
  const float b = std::strtof(expected.c_str(), &expectedEnd);
  const bool numbers =
      !stated.empty() && !expected.empty() && *statedEnd == '\0' && *expectedEnd == '\0';
  return numbers ? a == b : stated == expected;
}

// Each fact is stated by its file, once found, with the constants' values; a report names the
// file, the fact and both values.
inline void ExpectDocumentedFacts(const std::vector<DocumentedFact>& facts) {
  for (const DocumentedFact& fact : facts) {
    const std::string text = CheckoutFile(fact.file);
    ASSERT_FALSE(text.empty()) << fact.file << " cannot be read";
    std::smatch found;
    if (!std::regex_search(text, found, std::regex(fact.pattern))) {
      ADD_FAILURE() << fact.file << " no longer states " << fact.fact
                    << " in the words this test reads (" << fact.pattern
                    << "); say it so, or change the test with the words";
      continue;
    }
    ASSERT_EQ(found.size(), fact.values.size() + 1) << fact.pattern;
    std::string statement = found[0].str();
    statement.erase(0, statement.find_first_not_of('\n'));
    statement.erase(statement.find_last_not_of('\n') + 1);
    for (std::size_t i = 0; i < fact.values.size(); ++i) {
      EXPECT_TRUE(SameValue(found[i + 1].str(), fact.values[i]))
          << fact.file << " gives " << fact.fact << " as " << found[i + 1].str()
          << ", the program's constant " << fact.values[i] << " (in \"" << found[0].str() << "\")";
    }
  }
}

}  // namespace wavco::test
