/*
 * Turns what a user types for a place into a name and location, and searches the tables for names.
 * BuildPlaceBook flattens the tables into entries with parallel comparison keys, which the
 * searches read by index. ResolvePlace tries home, coordinates and locator first, then looks up a
 * name, while FindPlaces lists matches without choosing one. Stored longitudes are west positive
 * and typed or printed ones east positive, so the sign is flipped on the way in and again by
 * EastLongitude on the way out.
 */
#include "questions/Places.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "locations/PathState.h"
#include "model/Numbers.h"
#include "questions/Output.h"
#include "questions/UsageError.h"
#include "text/NumberText.h"
#include "text/Text.h"

namespace wavco {

namespace {

// Limits the lines of a report; the places beyond it are given as a count.
constexpr std::size_t MaximumCandidates = 10;

// The cast is needed because toupper is undefined for a negative char, which a byte beyond ASCII
// can be.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A name as it is compared: ASCII letters upper-cased, digits and bytes beyond ASCII kept,
// blanks and punctuation dropped.
std::string Normalized(std::string_view text) {
  std::string key;
  for (char c : text) {
    if (IsAsciiLetter(c) || IsDigit(c)) {
      key += Upper(c);
    } else if (static_cast<unsigned char>(c) >= 128) {
      key += c;
    }
  }
  return key;
}

std::string TrimmedName(const std::string& name) {
  // Only trailing blanks go; a name of nothing but blanks becomes empty.
  const std::size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// The table a prefix names; `any` when there is no prefix.
struct TableChoice {
  bool any = true;
  PlaceSource source = PlaceSource::City;
  int fileNumber = 0;
};

bool Picks(const TableChoice& choice, const Place& place) {
  // The file number counts only for programmed files, since the other sources have one table each.
  return choice.any ||
         (place.source == choice.source &&
          (choice.source != PlaceSource::ProgrammedFile || place.fileNumber == choice.fileNumber));
}

// "city:, state:, nation: or file1: to file5:".
std::string PrefixesText() {
  const std::vector<TablePrefix>& prefixes = TablePrefixes();
  std::string text;
  for (const TablePrefix& prefix : prefixes) {
    // File 1 stands for the start of the range and the last prefix for its end, so the files
    // between are skipped. This needs TablePrefixes to list the files last and in rising order.
    if (prefix.fileNumber > 1) continue;
    text += (text.empty() ? "" : prefix.fileNumber == 1 ? " or " : ", ") + prefix.text;
  }
  return text + " to " + prefixes.back().text;
}

// Splits off a table prefix ("city:", "FILE3:"). A text whose colon names no table is a usage
// error rather than a name to look up, which would only fail with a less helpful report.
std::string_view SplitPrefix(std::string_view text, TableChoice& choice) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return text;
  std::string prefix;
  // Lower-cased and trimmed to match the stored prefixes, so "FILE3:" and "file3 :" pick the same
  // table.
  for (char c : Trimmed(text.substr(0, colon)))
    prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  choice.any = false;
  const std::vector<TablePrefix>& prefixes = TablePrefixes();
  const auto named = std::find_if(prefixes.begin(), prefixes.end(),
                                  [&](const TablePrefix& p) { return p.text == prefix + ":"; });
  if (named == prefixes.end()) {
    throw UsageError("unknown table prefix \"" + std::string(text.substr(0, colon + 1)) + "\" (" +
                     PrefixesText() + ")");
  }
  choice.source = named->source;
  choice.fileNumber = named->fileNumber;
  return text.substr(colon + 1);
}

bool FromFile(const Place& place) { return place.source == PlaceSource::ProgrammedFile; }

bool SamePlace(const Place& a, const Place& b) {
  // Coordinates are compared exactly: two entries with one name but slightly different positions
  // stay separate and can make a name ambiguous.
  return Normalized(a.name) == Normalized(b.name) && a.location.latitude == b.location.latitude &&
         a.location.longitude == b.location.longitude;
}

void AddOnce(std::vector<Place>& places, const Place& place) {
  for (const Place& kept : places) {
    // The first entry stays, so the order in which places are offered decides which table a shared
    // place is listed under.
    if (SamePlace(kept, place)) return;
  }
  places.push_back(place);
}

// The matches of one step (exact, prefix or part), the tables' before the files'.
using MatchRule = bool (*)(const std::string& name, const std::string& key);
bool Exact(const std::string& name, const std::string& key) { return name == key; }
bool Prefix(const std::string& name, const std::string& key) {
  // The name must be longer than the key, so an exact match is not found again in this step.
  return name.size() > key.size() && name.compare(0, key.size(), key) == 0;
}
bool Part(const std::string& name, const std::string& key) {
  // The search starts at the second character and names that begin with the key are refused, so
  // the three rules never accept the same name: "YORK" is a prefix of "YORKTOWN" and a part of
  // "NEWYORK".
  return name.size() > key.size() && name.find(key, 1) != std::string::npos &&
         name.compare(0, key.size(), key) != 0;
}
constexpr std::array<MatchRule, 3> MatchSteps = {Exact, Prefix, Part};

// The steps of the search: each of the three rules, first over the tables, then the files.
std::vector<std::vector<Place>> SearchSteps(const std::string& key, const TableChoice& choice,
                                            const PlaceBook& book) {
  // Gives six lists in falling order of preference: exact in tables, exact in files, prefix in
  // tables, and so on. A step without matches stays as an empty list, which the callers pass over.
  std::vector<std::vector<Place>> steps;
  for (MatchRule rule : MatchSteps) {
    for (bool files : {false, true}) {
      std::vector<Place>& step = steps.emplace_back();
      for (std::size_t i = 0; i < book.entries.size(); ++i) {
        const Place& place = book.entries[i];
        // Entry i and key i belong together; BuildPlaceBook pushes them in pairs.
        if (FromFile(place) != files || !Picks(choice, place)) continue;
        if (rule(book.keys[i], key)) AddOnce(step, place);
      }
    }
  }
  return steps;
}

// "city:TOKYO  35.7,139.7": what picks the place, then where it is.
std::string CandidateLine(const Place& place) {
  std::string line = "  " + SourceLabel(place) + ":" + place.name;
  // Shorter labels are filled to 40 columns to line up the coordinates; a longer one is kept
  // whole.
  if (line.size() < 40) line.resize(40, ' ');
  return line + " " + CoordinateText(place.location.latitude) + "," +
         CoordinateText(EastLongitude(place));
}

std::vector<std::string> CandidateLines(const std::vector<Place>& places, std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < places.size() && i < MaximumCandidates; ++i) {
    lines.push_back(CandidateLine(places[i]));
  }
  if (places.size() > MaximumCandidates) {
    lines.push_back("  ... and " + std::to_string(places.size() - MaximumCandidates) +
                    " more: wavco places '" + std::string(text) + "'");
  }
  return lines;
}

std::size_t EditDistance(const std::string& a, const std::string& b) {
  // Counts the insertions, deletions and replacements that turn one text into the other, keeping a
  // single row of the table. "PARSI" to "PARIS" is 2, as swapped letters cost two edits.
  std::vector<std::size_t> row(b.size() + 1);
  // Reaching the first j characters of b from an empty text takes j insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, because it is the diagonal neighbour of the next column.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The names within a few edits of the key, nearest first, for a name that matches nothing.
std::vector<Place> NearestNames(const std::string& key, const TableChoice& choice,
                                const PlaceBook& book) {
  // Up to 8 characters allow 2 edits; beyond that the allowance grows with a third of the length,
  // so 12 characters allow 4.
  const std::size_t allowed = std::max<std::size_t>(2, key.size() / 3);
  std::vector<std::pair<std::size_t, Place>> near;
  for (std::size_t i = 0; i < book.entries.size(); ++i) {
    const Place& place = book.entries[i];
    if (!Picks(choice, place)) continue;
    const std::size_t distance = EditDistance(book.keys[i], key);
    if (distance <= allowed) near.emplace_back(distance, place);
  }
  // A stable sort keeps names at equal distance in the book's order, tables before files.
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Place> places;
  for (const auto& [distance, place] : near) AddOnce(places, place);
  return places;
}

// A number with an optional sign: digits with at most one point, at least one digit.
bool IsPlainNumber(std::string_view text) {
  // Accepts "-.5" and "5." but not "." or "+", which have no digit, nor an exponent.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// One coordinate with its optional hemisphere letter: the value, north or east positive.
float CoordinateValue(std::string_view text, std::string_view whole, bool latitude) {
  const char positive = latitude ? 'N' : 'E';
  const char negative = latitude ? 'S' : 'W';
  const char* what = latitude ? "latitude" : "longitude";
  char letter = 0;
  // The letter is taken off first and the rest trimmed, so "35.7 N" and "35.7N" read alike.
  if (!text.empty() && IsAsciiLetter(text.back())) {
    letter = Upper(text.back());
    text.remove_suffix(1);
    text = Trimmed(text);
    if (letter != positive && letter != negative) {
      throw UsageError("bad place \"" + std::string(whole) + "\": the " + what + " takes " +
                       positive + " or " + negative + ", not " + letter);
    }
  }
  // Must precede the sign test below: a text that passes has at least one digit, so front() has a
  // character to read.
  if (!IsPlainNumber(text)) {
    throw UsageError("bad place \"" + std::string(whole) + "\": \"" + std::string(text) +
                     "\" is not a decimal " + what);
  }
  if (letter != 0 && (text.front() == '-' || text.front() == '+')) {
    throw UsageError("bad place \"" + std::string(whole) + "\": a signed " + what +
                     " cannot also take a hemisphere letter");
  }
  float value = NumberValue(text);
  // South and west are negative here, so "33.9S" gives -33.9.
  if (letter == negative) value = -value;
  const float limit = latitude ? 90.0f : 180.0f;
  // Negated so that a value that is not a number fails the test as well.
  if (!(std::fabs(value) <= limit)) {
    throw UsageError("bad place \"" + std::string(whole) + "\": the " + what + " " +
                     std::string(text) + " is outside -" + ShortestText(limit) + " to " +
                     ShortestText(limit));
  }
  return value;
}

bool LooksLikeCoordinates(std::string_view text) {
  // A text that starts this way is never looked up as a name; a table entry beginning with a digit
  // needs a prefix such as "city:".
  return !text.empty() && (IsDigit(text[0]) || text[0] == '-' || text[0] == '+' || text[0] == '.');
}

Place ParseCoordinates(std::string_view text) {
  // A comma is preferred, so blanks around it do no harm. Without one the first blank splits the
  // text, and hemisphere letters must then touch their numbers: "35.7N 139.7E".
  std::size_t split = text.find(',');
  std::size_t next = split + 1;
  if (split == std::string_view::npos) {
    split = text.find_first_of(" \t");
    // Replaces the value from above, which wrapped to 0 when no comma was found; the blank itself
    // is trimmed off later.
    next = split;
  }
  if (split == std::string_view::npos) {
    throw UsageError("bad place \"" + std::string(text) +
                     "\": decimal degrees are LAT,LON (north and east positive)");
  }
  const float latitude = CoordinateValue(Trimmed(text.substr(0, split)), text, true);
  const float longitude = CoordinateValue(Trimmed(text.substr(next)), text, false);
  Place place;
  place.source = PlaceSource::Coordinates;
  place.name = CoordinateText(latitude) + "," + CoordinateText(longitude);
  // The location keeps west as positive, so 139.7 east is stored as -139.7.
  place.location = {place.name, latitude, -longitude};
  return place;
}

Place NamedPlace(std::string_view text, const PlaceBook& book) {
  TableChoice choice;
  const std::string key = Normalized(SplitPrefix(text, choice));
  // An empty key would be found in every name, so a bare "city:" or pure punctuation is refused.
  if (key.empty()) {
    throw UsageError("bad place \"" + std::string(text) + "\": no name to look up");
  }
  // The first step with a match decides. One exact match wins over many longer names, and a
  // table's match over a file's under the same rule; several matches in that step are an error
  // even if a later step has just one.
  for (const std::vector<Place>& step : SearchSteps(key, choice, book)) {
    if (step.size() == 1) return step.front();
    if (step.size() > 1) {
      throw UsageError("\"" + std::string(text) + "\" matches " + std::to_string(step.size()) +
                           " places; pick one by its table prefix or coordinates:",
                       CandidateLines(step, text));
    }
  }
  // The hint to search ends every report of a name found nowhere.
  const std::string search = "  to search the tables: wavco places PART-OF-THE-NAME";
  // Reached only when all steps were empty. The suggestions respect the typed prefix, and even a
  // single near name is reported rather than taken.
  const std::vector<Place> near = NearestNames(key, choice, book);
  if (near.empty()) {
    throw UsageError("no place in the tables matches \"" + std::string(text) + "\"", {search});
  }
  std::vector<std::string> lines = CandidateLines(near, text);
  lines.push_back(search);
  throw UsageError("no place in the tables matches \"" + std::string(text) + "\"; the nearest:",
                   lines);
}

}  // namespace

float EastLongitude(const Place& place) { return -place.location.longitude; }

std::string SourceLabel(const Place& place) {
  // TablePrefixes builds its prefixes from these labels, so for the tables and files a changed
  // label also changes what users type.
  switch (place.source) {
    case PlaceSource::Coordinates:
      return "coordinates";
    case PlaceSource::Locator:
      return "locator";
    case PlaceSource::Home:
      return HomePlaceName;
    case PlaceSource::Destination:
      return "default";
    case PlaceSource::City:
      return "city";
    case PlaceSource::State:
      return "state";
    case PlaceSource::Nation:
      return "nation";
    case PlaceSource::ProgrammedFile:
      return "file" + std::to_string(place.fileNumber);
  }
  return "";
}

const std::vector<TablePrefix>& TablePrefixes() {
  // Built once, at the first call, and shared by reference afterwards.
  static const std::vector<TablePrefix> prefixes = [] {
    std::vector<TablePrefix> all;
    const auto add = [&all](PlaceSource source, int fileNumber) {
      Place place;
      place.source = source;
      place.fileNumber = fileNumber;
      all.push_back({source, fileNumber, SourceLabel(place) + ":"});
    };
    add(PlaceSource::City, 0);
    add(PlaceSource::State, 0);
    add(PlaceSource::Nation, 0);
    // The files come last and count from 1; PrefixesText depends on both.
    for (int file = 1; file <= static_cast<int>(ProgrammedFileCount); ++file) {
      add(PlaceSource::ProgrammedFile, file);
    }
    return all;
  }();
  return prefixes;
}

PlaceBook BuildPlaceBook(const DataTables& tables) {
  PlaceBook book;
  const auto add = [&book](const LocationTable& table, PlaceSource source, int fileNumber) {
    for (const std::string& record : table.records) {
      // Records after the end record are ignored, while an empty one before it is merely skipped.
      if (IsEndRecord(record)) break;
      if (record.empty()) continue;
      Place place;
      place.source = source;
      place.fileNumber = fileNumber;
      place.location = ParseLocationRecord(record);
      place.name = TrimmedName(place.location.name);
      std::string key = Normalized(place.name);
      // A name without letters, digits or high bytes could not be looked up, so neither list gets
      // it and their indexes stay equal.
      if (key.empty()) continue;
      book.entries.push_back(std::move(place));
      book.keys.push_back(std::move(key));
    }
  };
  add(tables.cities, PlaceSource::City, 0);
  add(tables.states, PlaceSource::State, 0);
  add(tables.nations, PlaceSource::Nation, 0);
  for (std::size_t file = 0; file < tables.programmed.size(); ++file) {
    // The array counts from 0, the file numbers from 1.
    add(tables.programmed[file], PlaceSource::ProgrammedFile, static_cast<int>(file + 1));
  }
  return book;
}

std::optional<Place> ParseLocator(std::string_view text) {
  const std::size_t length = text.size();
  // The length is settled before the characters are indexed.
  if (length != 4 && length != 6 && length != 8) return std::nullopt;
  const bool shape = IsAsciiLetter(text[0]) && IsAsciiLetter(text[1]) && IsDigit(text[2]) &&
                     IsDigit(text[3]) &&
                     (length < 6 || (IsAsciiLetter(text[4]) && IsAsciiLetter(text[5]))) &&
                     (length < 8 || (IsDigit(text[6]) && IsDigit(text[7])));
  // Another shape may still be a name, so the caller goes on to look it up. From here on a letter
  // out of range is an error instead.
  if (!shape) return std::nullopt;
  const int fieldLon = Upper(text[0]) - 'A';
  const int fieldLat = Upper(text[1]) - 'A';
  if (fieldLon > 17 || fieldLat > 17) {
    throw UsageError("bad locator \"" + std::string(text) + "\": its field letters run A to R");
  }
  // Degrees from the south-west corner of the world, and the size of the square reached.
  Extended lon = fieldLon * 20.0L + (text[2] - '0') * 2.0L;
  Extended lat = fieldLat * 10.0L + (text[3] - '0') * 1.0L;
  // Four characters reach a square of 2 degrees of longitude by 1 of latitude; each further pair
  // divides it, by 24 for letters and by 10 for digits.
  Extended width = 2;
  Extended height = 1;
  if (length >= 6) {
    const int subLon = Upper(text[4]) - 'A';
    const int subLat = Upper(text[5]) - 'A';
    if (subLon > 23 || subLat > 23) {
      throw UsageError("bad locator \"" + std::string(text) +
                       "\": its subsquare letters run A to X");
    }
    width /= 24;
    height /= 24;
    lon += subLon * width;
    lat += subLat * height;
  }
  if (length == 8) {
    width /= 10;
    height /= 10;
    lon += (text[6] - '0') * width;
    lat += (text[7] - '0') * height;
  }
  Place place;
  place.source = PlaceSource::Locator;
  place.name = std::string(text.substr(0, 4));
  for (char& c : place.name) c = Upper(c);
  // Written in the usual form whatever was typed: field letters in capitals, subsquare letters in
  // lower case, digits as they are.
  for (std::size_t i = 4; i < length; ++i) {
    place.name +=
        i < 6 ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))) : text[i];
  }
  // Half the size moves the point from the south-west corner to the centre. "JO65" has its corner
  // at 192 and 145, so the centre is 193 - 180 = 13 east and 145.5 - 90 = 55.5 north.
  const float latitude = Store(lat + height / 2 - 90);
  const float eastLongitude = Store(lon + width / 2 - 180);
  place.location = {place.name, latitude, -eastLongitude};
  return place;
}

std::string LocatorOf(float latitudeDeg, float eastLongitudeDeg) {
  // A value that is not a number would pass through the clamps, and converting it to int is
  // undefined.
  if (std::isnan(latitudeDeg) || std::isnan(eastLongitudeDeg)) return "";
  // Counted from the south-west corner, held just inside the last square at 90 N and 180 E.
  const Extended lon = std::clamp(Ext(eastLongitudeDeg) + 180, 0.0L, 359.99999L);
  const Extended lat = std::clamp(Ext(latitudeDeg) + 90, 0.0L, 179.99999L);
  // Nothing is negative after the clamps, so the casts round down. For 55.5 north and 13 east, lon
  // is 193 and lat 145.5: fields 9 and 14, squares 6 and 5, subsquares 12 and 12, so "JO65mm".
  const auto lonField = static_cast<int>(lon / 20);
  const auto latField = static_cast<int>(lat / 10);
  const auto lonSquare = static_cast<int>((lon - lonField * 20) / 2);
  const auto latSquare = static_cast<int>(lat - latField * 10);
  // A subsquare is 2 / 24 = 1/12 degree wide but 1/24 degree high, hence 12 here and 24 for the
  // latitude.
  const auto lonSub = static_cast<int>((lon - lonField * 20 - lonSquare * 2) * 12);
  const auto latSub = static_cast<int>((lat - latField * 10 - latSquare) * 24);
  std::string locator;
  locator += static_cast<char>('A' + lonField);
  locator += static_cast<char>('A' + latField);
  locator += static_cast<char>('0' + lonSquare);
  locator += static_cast<char>('0' + latSquare);
  // The limit keeps the letter at or below "x" should the remainder round up to a full square.
  locator += static_cast<char>('a' + std::min(lonSub, 23));
  locator += static_cast<char>('a' + std::min(latSub, 23));
  return locator;
}

std::optional<Place> ResolveUnnamedPlace(std::string_view text, const Location& home) {
  const std::string_view trimmed = Trimmed(text);
  // Normalized drops a colon, so the home name followed by one would compare equal; the second
  // test leaves it to the prefix handling, which reports it.
  if (Normalized(trimmed) == Normalized(HomePlaceName) &&
      trimmed.find(':') == std::string_view::npos) {
    Place place;
    place.source = PlaceSource::Home;
    place.name = TrimmedName(home.name);
    place.location = home;
    return place;
  }
  if (LooksLikeCoordinates(trimmed)) return ParseCoordinates(trimmed);
  // No value means a name to look up. A name shaped like a locator is read as one here, and a
  // table prefix avoids that.
  return ParseLocator(trimmed);
}

std::optional<std::string> OtherTableNote(std::string_view text, const Place& taken,
                                          const PlaceBook& book) {
  const std::string_view trimmed = Trimmed(text);
  // A note makes sense only for a city, state or nation found without a prefix; a typed prefix
  // already shows which table was meant.
  if (FromFile(taken) || taken.source == PlaceSource::Coordinates ||
      taken.source == PlaceSource::Locator || taken.source == PlaceSource::Home ||
      taken.source == PlaceSource::Destination || trimmed.find(':') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string key = Normalized(trimmed);
  std::vector<Place> others;
  for (std::size_t i = 0; i < book.entries.size(); ++i) {
    const Place& place = book.entries[i];
    if (FromFile(place) || place.source == taken.source) continue;
    // Part matches are left out, so a name that merely contains the text causes no note.
    if (Exact(book.keys[i], key) || Prefix(book.keys[i], key)) AddOnce(others, place);
  }
  if (others.empty()) return std::nullopt;
  const Place& other = others.front();
  std::string note = "\"" + std::string(trimmed) + "\" is the " + SourceLabel(taken) + " " +
                     taken.name + "; for the " + SourceLabel(other) + " " + other.name +
                     ", give '" + SourceLabel(other) + ":" + other.name + "'";
  if (others.size() > 1) {
    // The first alternative is named in the note itself, so it is not counted again.
    note += " (" + std::to_string(others.size() - 1) + " more: wavco places '" +
            std::string(trimmed) + "')";
  }
  return note;
}

Place DefaultDestination(const Location& destination) {
  Place place;
  place.source = PlaceSource::Destination;
  place.name = TrimmedName(destination.name);
  place.location = destination;
  return place;
}

Place ResolvePlace(std::string_view text, const PlaceBook& book, const Location& home) {
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty()) throw UsageError("an empty place");
  // Malformed coordinates and out-of-range locators throw inside this call and do not fall through
  // to the name search.
  if (std::optional<Place> place = ResolveUnnamedPlace(trimmed, home)) return *place;
  return NamedPlace(trimmed, book);
}

std::vector<Place> FindPlaces(std::string_view query, const PlaceBook& book) {
  TableChoice choice;
  const std::string key = Normalized(SplitPrefix(Trimmed(query), choice));
  // An empty key is accepted after a prefix: "city:" alone lists that whole table.
  if (key.empty() && choice.any) {
    throw UsageError("bad query \"" + std::string(query) + "\": no name to look up");
  }
  std::vector<Place> found;
  if (key.empty()) {
    for (const Place& place : book.entries) {
      if (Picks(choice, place)) AddOnce(found, place);
    }
    return found;
  }
  // All steps are merged, best matches first, where NamedPlace stops at the first that has any.
  // Finding nothing gives an empty list, not an error.
  for (const std::vector<Place>& step : SearchSteps(key, choice, book)) {
    for (const Place& place : step) AddOnce(found, place);
  }
  return found;
}

}  // namespace wavco
