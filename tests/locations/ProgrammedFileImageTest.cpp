#include "locations/ProgrammedFileImage.h"

#include <gtest/gtest.h>

#include <string>

#include "locations/DataFileReader.h"
#include "support/LocationRecords.h"

namespace wavco {
namespace {

struct RecordCase {
  Location entry;
  std::string record;  // without its CR LF
};

// Coordinates keep the first four characters of their plain form; values of the exponent form
// are written in fixed decimals so that they read back close to what was written.
const RecordCase RecordCases[] = {
    {{"SAN ANTONIO", 29, 98}, Padded("SAN ANTONIO") + "  29  98"},
    {{"A", 9.5f, 29.5f}, Padded("A") + " 9.5 29."},
    {{"SYDNEY", -33.87f, -151.21f}, Padded("SYDNEY") + "-33.-151"},
    {{"B", 29.5f, 151.2f}, Padded("B") + " 29. 151"},
    {{"LONDON", 51.5f, 0.1f}, Padded("LONDON") + " 51. .10"},
    {{"TINY", 0.05f, -0.05f}, Padded("TINY") + " .05-.05"},
    {{"TINIER", 0.001f, -0.0001f}, Padded("TINIER") + "   0   0"},
    {{"A NAME OF MORE THAN THIRTY CHARACTERS", 0, -180}, "A NAME OF MORE THAN THIRTY CHA   0-180"},
    // Names the loader could not read back as one record with its fields in place.
    {{"HOMETOWN, ST", 29, 98}, Padded("HOMETOWN; ST") + "  29  98"},
    {{"THE \"BIG\" CITY", 1, 2}, Padded("THE 'BIG' CITY") + "   1   2"},
    {{"  LEADING", 1, 2}, Padded("LEADING") + "   1   2"},
    {{"TWO\r\nLINES\x1a", 1, 2}, Padded("TWO  LINES") + "   1   2"},
    {{"", 1, 2}, Padded("-") + "   1   2"},
    {{"   ", 1, 2}, Padded("-") + "   1   2"},
};

TEST(ProgrammedRecord, FieldsAndReadBack) {
  for (const RecordCase& c : RecordCases) {
    const std::string record = ProgrammedRecord(c.entry);
    EXPECT_EQ(record, c.record + "\r\n") << c.entry.name;
    ASSERT_EQ(record.size(), ProgrammedRecordLength) << c.entry.name;
    // The loader reads it back as one record, the whole line.
    DataFileReader reader(record);
    EXPECT_EQ(reader.ReadFileField(), c.record) << c.entry.name;
    EXPECT_TRUE(reader.AtEnd()) << c.entry.name;
  }
}

TEST(ProgrammedRecord, SmallCoordinatesReadBackClose) {
  for (const float value : {0.05f, -0.05f, 0.099f, -0.0123f, 0.004f, 1e-7f}) {
    const Location read = ParseLocationRecord(ProgrammedRecord({"X", value, value}).substr(0, 38));
    // A field of 4 keeps two decimals at most, cut: the value read is within 0.01 of it.
    EXPECT_NEAR(read.latitude, value, 0.01) << value;
    EXPECT_NEAR(read.longitude, value, 0.01) << value;
  }
}

std::array<Location, SelectionListSize> List(std::initializer_list<Location> entries) {
  std::array<Location, SelectionListSize> list;
  std::size_t i = 0;
  for (const Location& entry : entries) list[i++] = entry;
  return list;
}

TEST(ProgrammedFileBytes, SixteenRecordsWithMarkerFillersAndEndOfFileRecord) {
  const std::string bytes = ProgrammedFileBytes(
      List({{"ONE", 1, 2}, {"TWO", 3, 4}, {"ZZZZ", 5, 6}, {"AFTER", 7, 8}}), "");
  ASSERT_EQ(bytes.size(), 640u);
  EXPECT_EQ(bytes.substr(0, 40), Padded("ONE") + "   1   2\r\n");
  EXPECT_EQ(bytes.substr(40, 40), Padded("TWO") + "   3   4\r\n");
  EXPECT_EQ(bytes.substr(80, 40), Padded("ZZZZ") + "   5   6\r\n");
  for (std::size_t record = 4; record <= 15; ++record) {
    EXPECT_EQ(bytes.substr(40 * (record - 1), 40), Padded("ZZZZZ") + "   5   6\r\n") << record;
  }
  EXPECT_EQ(bytes.substr(600, 40), Padded("\x1a\x1a") + "   5   6\r\n");
}

TEST(ProgrammedFileBytes, KeepsWhatStoodAfterRecordSixteen) {
  const std::string old = std::string(640, 'o') + "TAIL OF AN OLDER FILE\r\n";
  const std::string bytes = ProgrammedFileBytes(List({{"ZZZZ", 0, 0}}), old);
  EXPECT_EQ(bytes.substr(640), "TAIL OF AN OLDER FILE\r\n");
  EXPECT_EQ(bytes.substr(0, 640), ProgrammedFileBytes(List({{"ZZZZ", 0, 0}}), ""));
  // An old file no longer than sixteen records leaves nothing behind.
  EXPECT_EQ(ProgrammedFileBytes(List({{"ZZZZ", 0, 0}}), std::string(600, 'o')).size(), 640u);
}

TEST(ProgrammedFileBytes, AListWithoutEndMarkerStillEndsTheFile) {
  std::array<Location, SelectionListSize> list;
  for (Location& entry : list) entry = {"PLACE", 1, 1};
  const std::string bytes = ProgrammedFileBytes(list, "");
  ASSERT_EQ(bytes.size(), 640u);
  EXPECT_EQ(bytes.substr(560, 40), Padded("PLACE") + "   1   1\r\n");
  EXPECT_EQ(bytes.substr(600, 2), "\x1a\x1a");
}

}  // namespace
}  // namespace wavco
