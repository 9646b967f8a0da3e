#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Places.h"

namespace wavco {

// JSON objects keep their fields in the order they are written; numbers that are not whole are
// held as the 32-bit floats the programs compute.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

enum class OutputFormat { Text, Csv, JsonDocument };

// The shortest decimal text that reads back as the same 32-bit float: "14.1", "-98.5", "64",
// "1e+38". Not a number and the infinities give "nan", "inf" and "-inf".
std::string ShortestText(float value);

// A float as a JSON number; WriteJson writes it with the shortest digits that read back as the
// same float ("64", not "64.0"). Not finite, it is written as null, as JSON has no such numbers.
Json JsonNumber(float value);

// A value laid out by a picture of the classic charts ("##.#", "##.###") without the blanks in
// front, so that text shows the digits the charts show: PictureText("##.###", 14.1f) is
// "14.100".
std::string PictureText(std::string_view picture, float value);

// A name of the data files for output in UTF-8: bytes 128-255 and the control bytes as their
// code page 437 glyphs, as the classic screens show them, so that no name can send a control
// sequence to a terminal or make the JSON invalid.
std::string DisplayName(std::string_view name);

// One CSV record by RFC 4180: fields separated by commas, a field holding a comma, a double
// quote, CR or LF in double quotes with its quotes doubled, the record ended by CR LF.
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields);

// A place as JSON: name, table, latitude_deg, longitude_deg (east positive), locator.
Json PlaceJson(const Place& place);

// The JSON document, indented by two blanks, and a line end; every number that is not an integer
// of the document is written in its shortest digits (ShortestText).
void WriteJson(std::ostream& out, const Json& document);
// The same document on one line without blanks and without a line end, for message payloads.
std::string CompactJsonText(const Json& document);

// The text padded with blanks to the width, or cut to it, counted in characters of UTF-8.
std::string PadText(std::string_view text, std::size_t width);
// An ASCII text right-aligned in the width (a longer one is kept whole).
std::string PadLeft(const std::string& text, std::size_t width);

}  // namespace wavco
