#pragma once

#include <cstddef>
#include <string_view>

namespace wavco {

// The layout of the records of the data files, in one place for the code that reads them and
// the code that writes them.

// A location record: the name in characters 1-30, the latitude in 31-34 and the longitude in
// 35-38 (positions count from 1).
inline constexpr std::size_t NameLength = 30;
inline constexpr std::size_t CoordinateLength = 4;
inline constexpr std::size_t LatitudeColumn = NameLength + 1;
inline constexpr std::size_t LongitudeColumn = LatitudeColumn + CoordinateLength;

// A file ends at its first end-of-file mark, whatever stands after it.
inline constexpr char EndOfFileMark = 26;

// A table, the sunspot table and the selection list end at the first record whose name begins
// with the end marker. The places after it are named by the filler.
inline constexpr std::string_view EndMarker = "ZZZZ";
inline constexpr std::string_view FillerName = "ZZZZZ";

// A programmed path file: 16 fixed records, each a location record and CR LF. Records 1-15 hold
// places, the end marker and fillers; record 16 ends the file.
inline constexpr std::size_t ProgrammedRecordLength = NameLength + 2 * CoordinateLength + 2;
inline constexpr std::size_t ProgrammedRecordCount = 16;
inline constexpr std::size_t ProgrammedPlaceRecords = ProgrammedRecordCount - 1;

static_assert(ProgrammedRecordLength == 40);

}  // namespace wavco
