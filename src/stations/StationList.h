#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSource.h"

namespace wavco {

// The stations an operator keeps, read from a log (ADIF), a table (CSV with a header row) or
// plain lines. Only parsing: where the bytes come from is the caller's, and what the place texts
// name is resolved by the caller, which knows the tables.

enum class StationListForm { Adif, Csv, Plain };

// "ADIF", "CSV", "plain lines".
const char* StationListFormName(StationListForm form);

// How a record gives its place.
enum class StationPlaceForm {
  None,     // no usable place: the record carries the reason
  Text,     // any form the command line takes: coordinates, a locator, "home" or a table's name
  Locator,  // a Maidenhead locator (CSV grid column, ADIF GRIDSQUARE), not yet checked
  Decimal,  // decimal degrees as texts, north and east positive (CSV lat and lon columns)
  Degrees,  // degrees already worked out (ADIF LAT and LON), north and east positive
};

struct StationRecord {
  std::size_t line = 0;  // the line the record starts on, counted from 1
  std::string label;     // CALL, the CSV label column or the text before a tab; may be empty
  StationPlaceForm form = StationPlaceForm::None;
  std::string place;            // Text and Locator
  std::string latitude;         // Decimal: as given; Degrees: decimal, to the precision given
  std::string longitude;        // the same, east positive
  double latitudeDeg = 0;       // Degrees
  double eastLongitudeDeg = 0;  // Degrees
  std::string problem;          // None: why the record has no usable place
};

// The bounds of a list: a file beyond them is not one an operator keeps, and reading it whole
// would only hold the program up.
inline constexpr std::size_t LargestStationListBytes = std::size_t{64} << 20;
inline constexpr std::size_t MostStationRecords = 250'000;
// A field (a place, a label) longer than this is not kept; its record is left out.
inline constexpr std::size_t LongestStationField = 256;
// Labels are cut to this many characters.
inline constexpr std::size_t LongestLabel = 64;

// The form of a list from its first bytes: ADIF when it starts with a tag or holds <EOH>, <EOR>
// or <CALL:; CSV when its first line that is not blank or a # comment holds a comma and a known
// column name (call, name, label, grid, gridsquare, locator, lat, lon); plain lines otherwise.
StationListForm DetectStationListForm(std::string_view head);

// Every record of the list, in the order of the source, the form told from the content.
// `name` names the source in the reports. A list beyond the bounds above, or a CSV header row
// without the columns needed, throws FatalError "Cannot read file NAME: reason". A long ADIF log
// is parsed in pieces on `jobs` threads, each piece beginning after an <EOR>; where one turns
// out to begin inside a field's data, the log is parsed again whole, so that the records are
// those of one thread.
struct StationList {
  StationListForm form = StationListForm::Plain;
  std::vector<StationRecord> records;
};
StationList ReadStationList(ByteSource& source, const std::string& name, int jobs = 1);

// What takes the runs of a list as they are parsed, so that the records of a long list need
// not all be held at once: Begin with the count of runs, then Take for each run, on the thread
// that parsed it, in any order, with its lines final; the records may be moved from. Begin
// comes again when the runs taken so far are to be dropped: a long log whose pieces turn out
// not to be whole records is parsed again whole, as one run.
class StationRunTaker {
 public:
  virtual ~StationRunTaker() = default;
  virtual void Begin(std::size_t runs) = 0;
  virtual void Take(std::size_t run, std::vector<StationRecord>& records) = 0;
};
// The records of ReadStationList in runs that follow one another, each run made on the thread
// that parsed its piece of a long log (one run for any other list), handed to `taker`; returns
// the list's form.
StationListForm ReadStationRuns(ByteSource& source, const std::string& name, int jobs,
                                StationRunTaker& taker);

// A label as output shows it: valid UTF-8 kept, any other byte as U+FFFD, control characters
// (tabs and line ends too) as blanks, blanks at both ends removed, at most LongestLabel
// characters.
std::string CleanLabel(std::string_view bytes);

}  // namespace wavco
