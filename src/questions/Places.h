#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locations/DataFiles.h"
#include "model/Location.h"

namespace wavco {

// Where a place of the command line came from.
enum class PlaceSource {
  Coordinates,
  Locator,
  Home,
  Destination,
  City,
  State,
  Nation,
  ProgrammedFile
};

struct Place {
  std::string name;  // the table's name without its trailing blanks, or a canonical typed form
  PlaceSource source = PlaceSource::Coordinates;
  int fileNumber = 0;  // 1-5 for a programmed path file
  Location location;   // as the model takes it: degrees, north and WEST positive
};

// The user-facing longitude: degrees, EAST positive.
float EastLongitude(const Place& place);

// "city", "state", "nation", "file1".."file5", "coordinates", "locator", "home" or "default".
std::string SourceLabel(const Place& place);

// The word that names the configuration's home as a place.
inline constexpr const char* HomePlaceName = "home";

// A prefix that picks one table for a name ("city:TOKYO"): the table and its text, which is
// the table's SourceLabel and a colon.
struct TablePrefix {
  PlaceSource source = PlaceSource::City;
  int fileNumber = 0;  // 1-5 for a programmed path file
  std::string text;    // "city:", "file3:"
};
// city:, state:, nation:, then file1: to file5:.
const std::vector<TablePrefix>& TablePrefixes();

// The named places of the tables, in the order they are searched: cities, states, nations,
// then the programmed path files 1-5; each table up to its end record.
struct PlaceBook {
  std::vector<Place> entries;
  std::vector<std::string> keys;  // each entry's name as names are compared
};
PlaceBook BuildPlaceBook(const DataTables& tables);

// A place of the command line, any of:
// - decimal degrees "LAT,LON" (or separated by blanks), north and east positive, or with the
//   hemisphere letters N/S and E/W after unsigned numbers: "39.74,-104.99", "39.74N 104.99W";
// - a Maidenhead locator of 4, 6 or 8 characters: the centre of its square;
// - "home": the configuration's home (given here as `home`);
// - a name from the tables, without regard to case, blanks or punctuation, optionally after a
//   table prefix "city:", "state:", "nation:" or "file1:".."file5:" (see FindPlaces).
// A text that is none of these, names several places or none throws UsageError.
Place ResolvePlace(std::string_view text, const PlaceBook& book, const Location& home);

// The place of a text that is not a name: coordinates, a locator or "home" (ResolvePlace);
// nothing for a name. Malformed coordinates or a locator out of range throw UsageError.
std::optional<Place> ResolveUnnamedPlace(std::string_view text, const Location& home);

// For a name that picked a place of one table while another table holds a place whose name
// begins with it (WASHINGTON: the state, while the city is WASHINGTON DC), one line that says
// which was taken and how to pick the other; nothing for any other text, for a name given
// with its table prefix, and for a place of the programmed path files.
std::optional<std::string> OtherTableNote(std::string_view text, const Place& taken,
                                          const PlaceBook& book);

// The configuration's default destination (its default MUF/LUF location) as a place: the
// receiver of a path command given no TO.
Place DefaultDestination(const Location& destination);

// The places a name query matches, best first: exact names, then names that begin with it,
// then names that hold it anywhere. The tables rank before the programmed path files at each of
// the three steps, and entries with the same name and coordinates count once. A query of only a
// table prefix matches the whole table. An empty query throws UsageError.
std::vector<Place> FindPlaces(std::string_view query, const PlaceBook& book);

// The centre of a Maidenhead locator, or nothing when the text does not have a locator's
// shape (two letters, two digits, optionally two letters and two digits more). A text of that
// shape with a letter or digit out of range throws UsageError.
std::optional<Place> ParseLocator(std::string_view text);

// The 6-character locator of a point (degrees, north and east positive): "EL09pj". A point on
// the north pole or the 180th meridian east takes the last square.
std::string LocatorOf(float latitudeDeg, float eastLongitudeDeg);

}  // namespace wavco
