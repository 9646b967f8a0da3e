#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace wavco {

// The shortest decimal text that reads back as the same 32-bit float: "14.1", "-98.5", "64",
// "1e+38". Not a number and the infinities give "nan", "inf" and "-inf".
std::string ShortestText(float value);

// The shortest text that reads back as the same 32-bit float, never in exponent form: a
// coordinate as it is typed ("0.00001", "-98.5").
std::string CoordinateText(float value);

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

// The text padded with blanks to the width, or cut to it, counted in characters of UTF-8.
std::string PadText(std::string_view text, std::size_t width);
// An ASCII text right-aligned in the width (a longer one is kept whole).
std::string PadLeft(const std::string& text, std::size_t width);

}  // namespace wavco
