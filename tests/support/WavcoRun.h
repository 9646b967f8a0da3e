#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace wavco::test {

// One run of wavco in this process on the shipped data files, at a fixed moment for the
// defaults of --date and --time.
struct WavcoRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline WavcoRun RunWithShippedData(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin() + 1, {"--data", WAVCO_SHIPPED_DATA_DIR});
  std::ostringstream out;
  std::ostringstream err;
  const UtcMoment now{{2026, 12, 22}, {12, 0}};
  const int status = RunWavco(arguments, {out, err, now});
  return {status, out.str(), err.str()};
}

// The first line of a text.
inline std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The records of a CSV text of RFC 4180 (fields in double quotes may hold commas and doubled
// quotes; records end with CR LF), the header row first.
inline std::vector<std::vector<std::string>> CsvRecords(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      fields.push_back(field);
      field.clear();
      records.push_back(fields);
      fields.clear();
      ++i;
    } else {
      field += c;
    }
  }
  return records;
}

}  // namespace wavco::test
