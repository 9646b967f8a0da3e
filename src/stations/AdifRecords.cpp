// ADIF's ADI form: fields <NAME:LENGTH[:TYPE]>DATA, records ended by <EOR>, an optional header
// of free text and fields ended by <EOH>. Text between the fields is not data.

#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "stations/StationParsers.h"

namespace wavco {

namespace {

// Longer than this, a "<...>" is text, not a tag.
constexpr std::size_t LongestTag = 128;
// The largest length a field may state; anything larger is read as a damaged tag.
constexpr std::size_t LargestFieldLength = LargestStationListBytes;

struct AdifRecord {
  std::size_t line = 0;  // of the first field; 0 before it
  std::string call;
  std::string grid;
  std::string latitude;
  std::string longitude;
  bool fieldTooLong = false;
  std::string damagedLength;  // why the first field of a length no list can have was refused
};

// NAME:LENGTH[:TYPE] of a tag: which field it is and the length, or nothing for a text that is
// not a field's tag. EOR and EOH have no length.
enum class AdifName { Other, Call, Grid, Latitude, Longitude, EndOfRecord, EndOfHeader };
struct AdifTag {
  AdifName name = AdifName::Other;
  std::size_t length = 0;
  // A negative length, or one larger than a list: the field's data cannot be told from what
  // follows. Why, naming the field as written; "" for a sound length.
  std::string damagedLength;
};

// Whether the name, in any case, is `lower` (lower case).
bool NameIs(std::string_view name, std::string_view lower) {
  if (name.size() != lower.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

std::optional<AdifTag> ParseTag(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::string_view name = TrimBlanks(text.substr(0, colon));
  if (name.empty()) return std::nullopt;
  AdifTag tag;
  if (NameIs(name, "call")) tag.name = AdifName::Call;
  if (NameIs(name, "gridsquare")) tag.name = AdifName::Grid;
  if (NameIs(name, "lat")) tag.name = AdifName::Latitude;
  if (NameIs(name, "lon")) tag.name = AdifName::Longitude;
  if (NameIs(name, "eor")) tag.name = AdifName::EndOfRecord;
  if (NameIs(name, "eoh")) tag.name = AdifName::EndOfHeader;
  if (colon == std::string_view::npos) return tag;
  std::string_view length = text.substr(colon + 1);
  length = TrimBlanks(length.substr(0, length.find(':')));
  const bool negative = !length.empty() && length[0] == '-';
  const std::string_view digits = negative ? length.substr(1) : length;
  if (digits.empty()) return std::nullopt;
  bool huge = false;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    if (!huge) tag.length = tag.length * 10 + static_cast<std::size_t>(c - '0');
    huge = huge || tag.length > LargestFieldLength;
  }
  if (negative) {
    tag.damagedLength = std::string(name) + " has the length " + std::string(length) +
                        ", not a number of characters";
  } else if (huge) {
    tag.damagedLength = std::string(name) + " has the length " + std::string(length) +
                        ", more than the " + std::to_string(LargestFieldLength) +
                        " bytes a list may hold";
  }
  return tag;
}

// A location in degrees, north and east positive, and the decimal places of a degree that the
// minutes as written hold: a minute is about 0.017 degree, so minutes with k decimals give
// degrees with k + 2.
struct AdifDegrees {
  double value = 0;
  int decimals = 0;
};

// The degrees as decimal text to the decimals given, without trailing zeros ("-46.63333" for
// W046 38.000, "151.2" for E151 12.000), rather than the digits of a binary number.
std::string DegreesText(const AdifDegrees& degrees) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, degrees.value,
                                          std::chars_format::fixed, degrees.decimals);
  std::string written(text, error == std::errc() ? end : text);
  if (written.find('.') != std::string::npos) {
    while (written.ends_with('0')) written.pop_back();
    if (written.ends_with('.')) written.pop_back();
  }
  if (written == "-0") written = "0";
  return written;
}

// ADIF's location "XDDD MM.MMM": a hemisphere letter (N or S for a latitude, E or W for a
// longitude), the degrees, a blank and the minutes. North and east positive.
std::optional<AdifDegrees> AdifLocation(std::string_view text, bool latitude) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  const char positive = latitude ? 'N' : 'E';
  const char negative = latitude ? 'S' : 'W';
  if (letter != positive && letter != negative) return std::nullopt;
  text.remove_prefix(1);
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos || blank == 0 || blank > 3) return std::nullopt;
  int degrees = 0;
  for (char c : text.substr(0, blank)) {
    if (c < '0' || c > '9') return std::nullopt;
    degrees = degrees * 10 + (c - '0');
  }
  const std::string_view minutes = TrimBlanks(text.substr(blank + 1));
  // Two digits, optionally a point and up to three more.
  if (minutes.size() < 2 || minutes.size() == 3 || minutes.size() > 6) return std::nullopt;
  if (minutes.size() > 2 && minutes[2] != '.') return std::nullopt;
  double whole = 0;
  double fraction = 0;
  double scale = 1;
  int minuteDecimals = 0;
  for (std::size_t i = 0; i < minutes.size(); ++i) {
    if (i == 2) continue;
    const char c = minutes[i];
    if (c < '0' || c > '9') return std::nullopt;
    if (i < 2) {
      whole = whole * 10 + (c - '0');
    } else {
      scale /= 10;
      fraction += (c - '0') * scale;
      ++minuteDecimals;
    }
  }
  const double value = degrees + (whole + fraction) / 60;
  if (whole >= 60 || value > (latitude ? 90 : 180)) return std::nullopt;
  return AdifDegrees{letter == negative ? -value : value, minuteDecimals + 2};
}

void Finish(StationInput& input, AdifRecord& record) {
  if (record.line == 0) return;
  StationRecord station;
  station.line = record.line;
  station.label = CleanLabel(record.call);
  if (!record.damagedLength.empty()) {
    station.problem = record.damagedLength;
  } else if (record.fieldTooLong) {
    station.problem =
        "a field is longer than " + std::to_string(LongestStationField) + " characters";
  } else if (!TrimBlanks(record.grid).empty()) {
    station.form = StationPlaceForm::Locator;
    station.place = std::string(TrimBlanks(record.grid));
  } else if (!TrimBlanks(record.latitude).empty() || !TrimBlanks(record.longitude).empty()) {
    const std::optional<AdifDegrees> latitude = AdifLocation(record.latitude, true);
    const std::optional<AdifDegrees> longitude = AdifLocation(record.longitude, false);
    if (!latitude) {
      station.problem = "LAT \"" + record.latitude + "\" is not a latitude like N042 12.345";
    } else if (!longitude) {
      station.problem = "LON \"" + record.longitude + "\" is not a longitude like W071 03.500";
    } else {
      station.form = StationPlaceForm::Degrees;
      station.latitudeDeg = latitude->value;
      station.eastLongitudeDeg = longitude->value;
      station.latitude = DegreesText(*latitude);
      station.longitude = DegreesText(*longitude);
    }
  } else {
    station.problem = "no GRIDSQUARE, nor LAT and LON";
  }
  input.Add(std::move(station));
  record = AdifRecord();
}

// The fields and records up to the end, or up to the first one that begins `stop` bytes or more
// into the input; `record` holds the one not yet ended.
void ParseFields(StationInput& input, AdifRecord& record, std::size_t stop) {
  std::string text;
  while (!input.AtEnd() && input.Offset() < stop) {
    if (input.Peek() != '<') {
      // Most often a blank or a line end between two fields; a long text is passed over in
      // blocks.
      for (int i = 0; i < 16 && !input.AtEnd() && input.Peek() != '<'; ++i) input.Skip();
      if (!input.AtEnd() && input.Peek() != '<') input.SkipUntil('<');
      continue;
    }
    const std::size_t line = input.Line();
    input.Skip();
    // The tag up to '>'; a '<' or a line end first, or a tag too long, makes it text.
    text.clear();
    bool closed = false;
    while (!input.AtEnd() && text.size() <= LongestTag) {
      const char c = input.Peek();
      if (c == '<' || c == '\n') break;
      input.Skip();
      if (c == '>') {
        closed = true;
        break;
      }
      text += c;
    }
    const std::optional<AdifTag> tag = closed ? ParseTag(text) : std::nullopt;
    if (!tag) continue;
    if (tag->name == AdifName::EndOfRecord) {
      Finish(input, record);
      continue;
    }
    if (tag->name == AdifName::EndOfHeader) {
      // The header's fields are not a station's.
      record = AdifRecord();
      continue;
    }
    if (record.line == 0) record.line = line;
    if (!tag->damagedLength.empty()) {
      // What follows is read as text between the fields, up to the next tag.
      if (record.damagedLength.empty()) record.damagedLength = tag->damagedLength;
      continue;
    }
    std::string* kept = nullptr;
    if (tag->name == AdifName::Call) kept = &record.call;
    if (tag->name == AdifName::Grid) kept = &record.grid;
    if (tag->name == AdifName::Latitude) kept = &record.latitude;
    if (tag->name == AdifName::Longitude) kept = &record.longitude;
    if (kept != nullptr) {
      kept->clear();
      if (tag->length > LongestStationField) record.fieldTooLong = true;
    }
    for (std::size_t i = 0; i < tag->length && !input.AtEnd(); ++i) {
      if (kept != nullptr && kept->size() < LongestStationField) *kept += input.Peek();
      input.Skip();
    }
  }
}

}  // namespace

void ParseAdif(StationInput& input) {
  AdifRecord record;
  ParseFields(input, record, std::numeric_limits<std::size_t>::max());
  // A last record without its <EOR>.
  Finish(input, record);
}

bool ParseAdifPiece(StationInput& input, std::size_t stop) {
  AdifRecord record;
  ParseFields(input, record, stop);
  return input.Offset() == stop && record.line == 0;
}

}  // namespace wavco
