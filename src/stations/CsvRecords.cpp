// CSV by RFC 4180 with a header row: fields separated by commas, records by line ends, a field
// in double quotes may hold commas, line ends and doubled quotes.

#include <optional>
#include <vector>

#include "stations/StationParsers.h"

namespace wavco {

namespace {

// The fields of one record and the line it starts on; a field is kept up to
// LongestStationField bytes (`tooLong` tells a longer one).
struct CsvRow {
  std::size_t line = 0;
  std::vector<std::string> fields;
  bool tooLong = false;
  bool longLine = false;  // a record longer than LongestCsvRecord bytes: the rest dropped
};

// Fields beyond this many are read over; bytes beyond this many in one record too.
constexpr std::size_t MostCsvFields = 256;
constexpr std::size_t LongestCsvRecord = 65536;

// The next record, or nothing at the end of the input.
std::optional<CsvRow> NextRow(StationInput& input) {
  if (input.AtEnd()) return std::nullopt;
  CsvRow row;
  row.line = input.Line();
  row.fields.emplace_back();
  bool quoted = false;  // inside a quoted part
  std::size_t bytes = 0;
  const auto keep = [&](char c) {
    std::string& field = row.fields.back();
    if (field.size() < LongestStationField) {
      field += c;
    } else {
      row.tooLong = true;
    }
  };
  while (!input.AtEnd()) {
    const char c = input.Peek();
    input.Skip();
    if (++bytes > LongestCsvRecord) {
      row.longLine = true;
      // The rest of the line is dropped, quotes or not.
      while (!input.AtEnd() && input.Peek() != '\n') input.Skip();
      if (!input.AtEnd()) input.Skip();
      break;
    }
    if (quoted) {
      if (c != '"') {
        keep(c);
      } else if (!input.AtEnd() && input.Peek() == '"') {
        input.Skip();
        keep('"');
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '\n') break;
    if (c == '"' && (TrimBlanks(row.fields.back()).empty())) {
      // A quoted field: the blanks before the quote are not part of it.
      row.fields.back().clear();
      quoted = true;
      continue;
    }
    if (c == ',') {
      if (row.fields.size() < MostCsvFields) row.fields.emplace_back();
      continue;
    }
    if (c == '\r' && (input.AtEnd() || input.Peek() == '\n')) continue;
    // Text after a closing quote is taken as part of the field.
    keep(c);
  }
  return row;
}

bool RowIsBlank(const CsvRow& row) {
  return row.fields.size() == 1 && TrimBlanks(row.fields.front()).empty();
}

// The first column whose name is one of `names`, tried in their order; -1 for none.
int FindColumn(const std::vector<std::string>& header,
               std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i] == name) return static_cast<int>(i);
    }
  }
  return -1;
}

std::string Field(const CsvRow& row, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.fields.size()) return {};
  return std::string(TrimBlanks(row.fields[static_cast<std::size_t>(column)]));
}

}  // namespace

void ParseCsv(StationInput& input) {
  std::optional<CsvRow> header;
  // The header: the first record that is not blank or a comment.
  while ((header = NextRow(input)) &&
         (RowIsBlank(*header) || TrimBlanks(header->fields.front()).starts_with('#'))) {
  }
  if (!header) return;
  // A byte order mark, as spreadsheets write it, is not part of the first name.
  std::string& first = header->fields.front();
  if (first.starts_with("\xEF\xBB\xBF")) first.erase(0, 3);
  std::vector<std::string> names;
  for (const std::string& field : header->fields) names.push_back(LowerCase(TrimBlanks(field)));
  const int label = FindColumn(names, {"call", "callsign", "label", "name"});
  const int grid = FindColumn(names, {"grid", "gridsquare", "locator"});
  const int latitude = FindColumn(names, {"lat", "latitude"});
  const int longitude = FindColumn(names, {"lon", "longitude"});
  if (grid < 0 && (latitude < 0 || longitude < 0)) {
    input.Fail("the CSV header (line " + std::to_string(header->line) +
               ") has no grid, gridsquare or locator column, nor lat and lon columns");
  }
  while (const std::optional<CsvRow> row = NextRow(input)) {
    if (RowIsBlank(*row)) continue;
    StationRecord station;
    station.line = row->line;
    station.label = CleanLabel(Field(*row, label));
    const std::string gridText = Field(*row, grid);
    const std::string latitudeText = Field(*row, latitude);
    const std::string longitudeText = Field(*row, longitude);
    if (row->longLine) {
      station.problem = "the record is longer than " + std::to_string(LongestCsvRecord) + " bytes";
    } else if (row->tooLong) {
      station.problem =
          "a field is longer than " + std::to_string(LongestStationField) + " characters";
    } else if (!gridText.empty()) {
      station.form = StationPlaceForm::Locator;
      station.place = gridText;
    } else if (!latitudeText.empty() && !longitudeText.empty()) {
      station.form = StationPlaceForm::Decimal;
      station.latitude = latitudeText;
      station.longitude = longitudeText;
    } else if (grid >= 0 && latitude >= 0 && longitude >= 0) {
      station.problem = "no locator, nor lat and lon";
    } else if (grid >= 0) {
      station.problem = "no locator";
    } else {
      station.problem = latitudeText.empty() ? "no lat" : "no lon";
    }
    input.Add(std::move(station));
  }
}

}  // namespace wavco
