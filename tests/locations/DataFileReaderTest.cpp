#include "locations/DataFileReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace wavco {
namespace {

// Every record of the bytes, as LoadLocationTable reads them: until the reader is at its end.
std::vector<std::string> AllRecords(const std::string& bytes) {
  DataFileReader reader(bytes);
  std::vector<std::string> records;
  while (!reader.AtEnd() && records.size() < 100) records.push_back(reader.ReadFileField());
  return records;
}

struct ReaderCase {
  const char* label;
  std::string bytes;
  std::vector<std::string> records;
};

const std::string Long300(300, 'x');
const std::string Long255(255, 'x');

const ReaderCase ReaderCases[] = {
    {"lines", "A\r\nB\r\n", {"A", "B"}},
    {"no file", "", {}},
    {"leading blanks skipped, trailing kept", "  A  \r\n", {"A  "}},
    {"a tab is not skipped", "\tA\r\n", {"\tA"}},
    {"a comma ends an unquoted record", "PARIS, FRANCE\r\n", {"PARIS", "FRANCE"}},
    {"a quoted record holds its comma", "\"PARIS, FRANCE\"\r\nX\r\n", {"PARIS, FRANCE", "X"}},
    {"blanks and tabs after the quote, then a comma", "\"A\" \t ,B\r\n", {"A", "B"}},
    {"another character after the quote begins a record", "\"A\"B\r\n", {"A", "B"}},
    {"a quoted record may span lines", "\"A\r\nB\"\r\n", {"A\r\nB"}},
    {"an unclosed quote takes the rest", "\"PARIS, FR", {"PARIS, FR"}},
    {"empty lines are empty records", "\r\n\r\nA\r\n", {"", "", "A"}},
    {"CR, LF and CR LF are line ends; LF CR is two", "A\rB\nC\n\rD", {"A", "B", "C", "", "D"}},
    {"a last record without a line end", "A\r\nB", {"A", "B"}},
    {"a trailing comma adds nothing", "A,", {"A"}},
    {"the end-of-file mark ends the file", "A\r\n\x1a\x1a  B\r\nC\r\n", {"A"}},
    {"a long record keeps 255 characters and stays one", Long300 + "\r\nB\r\n", {Long255, "B"}},
    {"a long quoted record keeps 255 characters", "\"" + Long300 + "\",B", {Long255, "B"}},
    {"a long last record without a line end", Long300, {Long255}},
};

TEST(DataFileReader, Records) {
  for (const ReaderCase& c : ReaderCases) EXPECT_EQ(AllRecords(c.bytes), c.records) << c.label;
}

// The same records whatever pieces the bytes arrive in, so that no rule depends on a record
// lying within one read.
TEST(DataFileReader, RecordsReadInPiecesAreTheSame) {
  for (const ReaderCase& c : ReaderCases) {
    for (const std::size_t piece : {1, 2, 3, 7}) {
      MemorySource source(c.bytes, piece);
      DataFileReader reader(source);
      std::vector<std::string> records;
      while (!reader.AtEnd() && records.size() < 100) records.push_back(reader.ReadFileField());
      EXPECT_EQ(records, c.records) << c.label << ", pieces of " << piece;
    }
  }
}

// A source that counts the bytes it hands out, one at a time.
class CountingSource : public ByteSource {
 public:
  explicit CountingSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(char* buffer, std::size_t) override {
    if (given_ == bytes_.size()) return 0;
    buffer[0] = bytes_[given_++];
    return 1;
  }
  std::size_t given_ = 0;

 private:
  std::string bytes_;
};

TEST(DataFileReader, ReadsNothingAfterTheMarkAndKeepsAtMost255OfARecord) {
  CountingSource source("A\r\n" + std::string(100000, 'x') + "\r\nB\r\n\x1a" +
                        std::string(1000, 'y'));
  DataFileReader reader(source);
  EXPECT_EQ(reader.ReadFileField(), "A");
  EXPECT_EQ(reader.ReadFileField(), std::string(255, 'x'));
  EXPECT_EQ(reader.ReadFileField(), "B");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadFileField(), "");
  EXPECT_EQ(source.given_, 3 + 100000 + 2 + 3 + 1u);
}

TEST(DataFileReader, AtTheEndTheRecordIsEmpty) {
  DataFileReader reader("A\r\n");
  EXPECT_EQ(reader.ReadFileField(), "A");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadFileField(), "");
}

}  // namespace
}  // namespace wavco
