#include "locations/DataFileReader.h"

#include <utility>

#include "locations/RecordLayout.h"

namespace wavco {

namespace {

bool IsLineEnd(char character) { return character == '\r' || character == '\n'; }

}  // namespace

DataFileReader::DataFileReader(std::string bytes) : bytes_(std::move(bytes)) {
  const std::size_t mark = bytes_.find(EndOfFileMark);
  if (mark != std::string::npos) bytes_.resize(mark);
}

std::string DataFileReader::ReadFileField() {
  while (!AtEnd() && Peek() == ' ') ++position_;
  if (AtEnd()) return {};
  if (Peek() == '"') return QuotedRecord();
  return PlainRecord();
}

void DataFileReader::ConsumeSeparator() {
  if (AtEnd()) return;
  if (Peek() == ',' || Peek() == '\n') {
    ++position_;
  } else if (Peek() == '\r') {
    ++position_;
    if (!AtEnd() && Peek() == '\n') ++position_;
  }
}

std::string DataFileReader::QuotedRecord() {
  ++position_;  // the opening quote
  // A quote that is never closed takes the rest of the file.
  std::size_t close = bytes_.find('"', position_);
  if (close == std::string::npos) close = bytes_.size();
  std::string record = bytes_.substr(position_, close - position_);
  if (record.size() > MaximumRecordLength) record.resize(MaximumRecordLength);
  position_ = close < bytes_.size() ? close + 1 : close;
  while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++position_;
  // Any other character begins the next record and stays unread.
  if (!AtEnd() && (Peek() == ',' || IsLineEnd(Peek()))) ConsumeSeparator();
  return record;
}

std::string DataFileReader::PlainRecord() {
  const std::size_t end = bytes_.find_first_of(",\r\n", position_);
  const std::size_t stop = end == std::string::npos ? bytes_.size() : end;
  std::string record = bytes_.substr(position_, stop - position_);
  if (record.size() > MaximumRecordLength) record.resize(MaximumRecordLength);
  position_ = stop;
  ConsumeSeparator();
  return record;
}

}  // namespace wavco
