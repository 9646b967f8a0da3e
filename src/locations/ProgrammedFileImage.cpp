#include "locations/ProgrammedFileImage.h"

#include "locations/Coordinates.h"

namespace wavco {

namespace {

std::string RightAligned(const std::string& text, std::size_t width) {
  const std::string cut = text.substr(0, width);
  return std::string(width - cut.size(), ' ') + cut;
}

// A record with the given name field and the coordinates of the entry.
std::string RecordWithName(const std::string& nameField, const Location& entry) {
  return nameField +
         RightAligned(CutCoordinateText(entry.latitude, CoordinateLength), CoordinateLength) +
         RightAligned(CutCoordinateText(entry.longitude, CoordinateLength), CoordinateLength) +
         "\r\n";
}

std::string Padded(std::string_view name) {
  std::string text(name);
  text.resize(NameLength, ' ');
  return text;
}

}  // namespace

std::string ProgrammedNameField(std::string_view name) {
  std::string field;
  for (const char character : name) {
    if (character == ',') {
      field += ';';
    } else if (character == '"') {
      field += '\'';
    } else if (character == '\r' || character == '\n' || character == EndOfFileMark) {
      field += ' ';
    } else {
      field += character;
    }
  }
  field.erase(0, field.find_first_not_of(' '));
  if (field.empty()) field = "-";
  return Padded(field);
}

std::string ProgrammedRecord(const Location& entry) {
  return RecordWithName(ProgrammedNameField(entry.name), entry);
}

std::string ProgrammedRecords(const std::array<Location, SelectionListSize>& list) {
  std::string bytes;
  std::size_t position = 1;
  for (; position <= ProgrammedPlaceRecords; ++position) {
    const Location& entry = list[position - 1];
    bytes += ProgrammedRecord(entry);
    if (IsEndRecord(entry.name)) {
      for (std::size_t filler = position + 1; filler <= ProgrammedPlaceRecords; ++filler) {
        bytes += RecordWithName(Padded(FillerName), entry);
      }
      bytes += RecordWithName(Padded(std::string(2, EndOfFileMark)), entry);
      break;
    }
  }
  // A list without an end marker in its first 15 positions (the selection flows never make
  // one) still gets its end-of-file record, so the file always holds 16 records.
  if (position > ProgrammedPlaceRecords) {
    bytes += RecordWithName(Padded(std::string(2, EndOfFileMark)), list[ProgrammedPlaceRecords]);
  }
  return bytes;
}

std::string ProgrammedFileBytes(const std::array<Location, SelectionListSize>& list,
                                std::string_view oldBytes) {
  std::string bytes = ProgrammedRecords(list);
  const std::size_t written = ProgrammedRecordCount * ProgrammedRecordLength;
  if (oldBytes.size() > written) bytes += oldBytes.substr(written);
  return bytes;
}

}  // namespace wavco
