#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/ByteSource.h"

namespace wavco {

// Reads the records of a data file (location tables, programmed path files, the sunspot
// table) one at a time, taking the bytes from their source only as far as the records read
// need them. The file ends at its physical end or at the first end-of-file mark (code 26),
// whichever comes first; nothing after the mark is read.
class DataFileReader {
 public:
  explicit DataFileReader(ByteSource& source);
  // The records of bytes already in memory.
  explicit DataFileReader(std::string bytes);

  // True when every byte before the end has been read.
  bool AtEnd();

  // The next record: leading blanks skipped; then either the text up to the closing double
  // quote of a quoted record, or the text up to the next comma, carriage return or line feed,
  // blanks at its end kept. The separator is consumed (CR LF as one line end); after a quoted
  // record blanks and tabs before it are skipped too. A record keeps at most 255 characters;
  // the rest of a longer one is read past up to its separator without being kept, so that it
  // never turns into records of its own. At the end of the file the record is empty.
  std::string ReadFileField();

  static constexpr std::size_t MaximumRecordLength = 255;

 private:
  char Peek() const { return stream_.Peek(); }
  void Skip() { stream_.Skip(); }
  // Consumes a comma or a line end (CR, LF, or CR LF) when one stands next.
  void ConsumeSeparator();
  std::string QuotedRecord();
  std::string PlainRecord();

  struct OwnedBytes {
    explicit OwnedBytes(std::string text) : bytes(std::move(text)), source(bytes) {}
    std::string bytes;
    MemorySource source;
  };

  std::unique_ptr<OwnedBytes> owned_;
  ByteStream stream_;
  bool markSeen_ = false;
};

}  // namespace wavco
