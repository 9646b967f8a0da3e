#pragma once

#include <array>
#include <string>
#include <string_view>

#include "locations/PathState.h"
#include "locations/RecordLayout.h"
#include "model/Location.h"

namespace wavco {

// The bytes of a programmed path file: fixed records of 40 bytes, each a line of a name of 30
// characters, latitude and longitude fields of 4 and CR LF (see RecordLayout.h).

// The name as a record can hold it so that the loader reads it back as one record with its
// fields in place: a comma becomes ";" and a double quote "'" (the unquoted record would end at
// a comma, and quoting it would not fit the 40 bytes); line ends and the end-of-file mark
// become blanks; leading blanks, which the loader skips, are dropped; a name left empty
// becomes "-". Cut or padded to 30 characters.
std::string ProgrammedNameField(std::string_view name);

// One record: the name field, the latitude and longitude each as the first four characters of
// their plain form right-aligned in 4 (values of the exponent form in fixed decimals, see
// CutCoordinateText), then CR LF.
std::string ProgrammedRecord(const Location& entry);

// Records 1 to 16 as the retain command writes them: the entries up to the end marker, the
// marker "ZZZZ", fillers "ZZZZZ" up to record 15 and the end-of-file record.
std::string ProgrammedRecords(const std::array<Location, SelectionListSize>& list);

// The file after saving the list: ProgrammedRecords followed by whatever the old file held
// after its sixteenth record.
std::string ProgrammedFileBytes(const std::array<Location, SelectionListSize>& list,
                                std::string_view oldBytes);

}  // namespace wavco
