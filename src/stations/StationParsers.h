#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ByteSource.h"
#include "stations/StationList.h"

namespace wavco {

// The input of the three parsers: the stream of the list with its line count, and the records
// found so far, with the bound on their number.
class StationInput {
 public:
  // `firstLine`: the number of the source's first line in the list (a piece of a log begins
  // further on).
  StationInput(ByteSource& source, const std::string& name, StationList& list,
               std::size_t firstLine = 1)
      : stream_(source), name_(name), list_(list), line_(firstLine) {}

  bool AtEnd() { return stream_.AtEnd(); }
  char Peek() const { return stream_.Peek(); }
  // Moves past one byte, counting the line ends.
  void Skip() {
    if (stream_.Peek() == '\n') ++line_;
    stream_.Skip();
  }
  // The rest of the line without its end (LF, or CR LF), keeping at most `limit` bytes; true
  // when the line was longer.
  bool TakeLine(std::string& kept, std::size_t limit);
  std::size_t Line() const { return line_; }
  // The bytes moved past so far.
  std::size_t Offset() const { return stream_.Offset(); }
  // Moves past the bytes up to the next `stop` (left unread) or the end, counting line ends.
  void SkipUntil(char stop);

  // Adds a record, or throws FatalError beyond MostStationRecords.
  void Add(StationRecord record);
  // A record without a usable place, for the reason given.
  void Refuse(std::size_t line, std::string label, std::string problem);
  [[noreturn]] void Fail(const std::string& reason) const;

 private:
  ByteStream stream_;
  const std::string& name_;
  StationList& list_;
  std::size_t line_ = 1;
};

void ParseAdif(StationInput& input);
// ParseAdif of a piece of a log, up to the first field that begins `stop` bytes or more into
// the input: true when it ends there exactly, after a record's end or the header's, so that
// the parse of the rest begins afresh there; the records are those of ParseAdif then. A last
// record without its end is left.
bool ParseAdifPiece(StationInput& input, std::size_t stop);
void ParseCsv(StationInput& input);
void ParsePlainLines(StationInput& input);

// ASCII lower case, and blanks and tabs trimmed from both ends.
std::string LowerCase(std::string_view text);
std::string_view TrimBlanks(std::string_view text);

}  // namespace wavco
