#pragma once

#include <cstddef>
#include <string>

namespace wavco {

// Reads the records of a data file (location tables, programmed path files, the sunspot
// table) one at a time from the file's bytes. The file ends at its physical end or at the
// first end-of-file mark (code 26), whichever comes first.
class DataFileReader {
 public:
  explicit DataFileReader(std::string bytes);

  // True when every byte before the end has been read.
  bool AtEnd() const { return position_ >= bytes_.size(); }

  // The next record: leading blanks skipped; then either the text up to the closing double
  // quote of a quoted record, or the text up to the next comma, carriage return or line feed,
  // blanks at its end kept. The separator is consumed (CR LF as one line end); after a quoted
  // record blanks and tabs before it are skipped too. A record keeps at most 255 characters;
  // the rest of a longer one is skipped up to its separator, so that it never turns into
  // records of its own. At the end of the file the record is empty.
  std::string ReadFileField();

  static constexpr std::size_t MaximumRecordLength = 255;

 private:
  char Peek() const { return bytes_[position_]; }
  // Consumes a comma or a line end (CR, LF, or CR LF) when one stands next.
  void ConsumeSeparator();
  std::string QuotedRecord();
  std::string PlainRecord();

  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace wavco
