#include "locations/DataFileReader.h"

#include <utility>

#include "locations/RecordLayout.h"

namespace wavco {

namespace {

bool IsLineEnd(char character) { return character == '\r' || character == '\n'; }

constexpr std::size_t StreamBuffer = 65536;

}  // namespace

DataFileReader::DataFileReader(ByteSource& source) : stream_(source, StreamBuffer) {}

DataFileReader::DataFileReader(std::string bytes)
    : owned_(std::make_unique<OwnedBytes>(std::move(bytes))),
      stream_(owned_->source, StreamBuffer) {}

bool DataFileReader::AtEnd() {
  if (markSeen_ || stream_.AtEnd()) return true;
  markSeen_ = Peek() == EndOfFileMark;
  return markSeen_;
}

std::string DataFileReader::ReadFileField() {
  while (!AtEnd() && Peek() == ' ') Skip();
  if (AtEnd()) return {};
  if (Peek() == '"') return QuotedRecord();
  return PlainRecord();
}

void DataFileReader::ConsumeSeparator() {
  if (AtEnd()) return;
  if (Peek() == ',' || Peek() == '\n') {
    Skip();
  } else if (Peek() == '\r') {
    Skip();
    if (!AtEnd() && Peek() == '\n') Skip();
  }
}

std::string DataFileReader::QuotedRecord() {
  Skip();  // the opening quote
  // A quote that is never closed takes the rest of the file.
  std::string record;
  constexpr char stops[] = {'"', EndOfFileMark};
  stream_.TakeUntil({stops, sizeof stops}, record, MaximumRecordLength);
  if (AtEnd()) return record;
  Skip();  // the closing quote
  while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) Skip();
  // Any other character begins the next record and stays unread.
  if (!AtEnd() && (Peek() == ',' || IsLineEnd(Peek()))) ConsumeSeparator();
  return record;
}

std::string DataFileReader::PlainRecord() {
  std::string record;
  constexpr char stops[] = {',', '\r', '\n', EndOfFileMark};
  stream_.TakeUntil({stops, sizeof stops}, record, MaximumRecordLength);
  ConsumeSeparator();
  return record;
}

}  // namespace wavco
