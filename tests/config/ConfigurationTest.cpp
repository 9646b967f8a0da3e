#include "config/Configuration.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/ExpectFatal.h"

namespace wavco {
namespace {

// Each test works on its own file in a fresh temporary directory.
class ConfigurationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("wavco-config-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_);
    path_ = (directory_ / "WAVCOPRE.CFG").string();
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path directory_;
  std::string path_;
};

constexpr const char* FiveLines =
    "1,14,1\r\n\"MYCALL\"\r\n\"HOMETOWN, ST\",29,98\r\n\"LONDON\",51.5,.1\r\n1,2,3,4,5,6\r\n";

TEST_F(ConfigurationFile, ReadsTheFiveLineLayout) {
  Write(FiveLines);
  const Configuration c = ReadConfiguration(path_);
  EXPECT_EQ(c.monitorType, 1);
  EXPECT_EQ(c.foreground, 14);
  EXPECT_EQ(c.background, 1);
  EXPECT_EQ(c.callSign, "MYCALL");
  EXPECT_EQ(c.homeName, "HOMETOWN, ST");
  EXPECT_EQ(c.homeLatitude, 29);
  EXPECT_EQ(c.homeLongitude, 98);
  EXPECT_EQ(c.defaultName, "LONDON");
  EXPECT_EQ(c.defaultLatitude, 51.5f);
  EXPECT_EQ(c.defaultLongitude, 0.1f);
  EXPECT_EQ(c.reserved, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ConfigurationFile, AllFieldsOnOneLineReadTheSame) {
  Write("1,14,1,\"MYCALL\",\"HOMETOWN, ST\",29,98,\"LONDON\",51.5,.1,1,2,3,4,5,6\r\n");
  const Configuration c = ReadConfiguration(path_);
  EXPECT_EQ(c.homeName, "HOMETOWN, ST");
  EXPECT_EQ(c.defaultLongitude, 0.1f);
  EXPECT_EQ(c.reserved[5], 6);
}

TEST_F(ConfigurationFile, UnquotedTextEndsAtTheFirstComma) {
  // The call sign ends at its comma, so every later field moves up by one.
  Write("1,14,1\r\nMY,CALL\r\n\"HOME\",29,98\r\n\"DEFAULT\",1,2\r\n0,0,0,0,0,0\r\n");
  const Configuration c = ReadConfiguration(path_);
  EXPECT_EQ(c.callSign, "MY");
  EXPECT_EQ(c.homeName, "CALL");
  EXPECT_EQ(c.homeLatitude, 0);  // "HOME" is no number
}

TEST_F(ConfigurationFile, FieldRules) {
  // Blanks before a field are skipped, an unquoted text keeps its inner and trailing blanks,
  // a field that is no number reads as 0, an empty line is one empty field.
  Write("1 , 14,x\r\n  MY CALL  \r\n\r\n29,98\r\n\"D\",,7\r\n0,0,0,0,0,0\r\n");
  const Configuration c = ReadConfiguration(path_);
  EXPECT_EQ(c.foreground, 14);
  EXPECT_EQ(c.background, 0);
  EXPECT_EQ(c.callSign, "MY CALL  ");
  EXPECT_EQ(c.homeName, "");
  EXPECT_EQ(c.homeLatitude, 29);
  EXPECT_EQ(c.defaultLatitude, 0);
  EXPECT_EQ(c.defaultLongitude, 7);
}

// A text keeps its first 255 characters, more than any typed entry can hold; the rest of the
// field is passed over, quoted or not, and the fields after it read as ever. A number run of
// more than 255 characters goes on as the next field.
TEST_F(ConfigurationFile, LongFieldsKeepTheirFirst255Characters) {
  const std::string Long(100000, 'K');
  Write("1,14,1\r\n\"" + Long + "\"\r\n" + Long + ",29,98\r\n\"LONDON\",51.5,.1\r\n" +
        std::string(300, '1') + ",2,3,4,5\r\n");
  const Configuration c = ReadConfiguration(path_);
  EXPECT_EQ(c.callSign, std::string(255, 'K'));
  EXPECT_EQ(c.homeName, std::string(255, 'K'));
  EXPECT_EQ(c.homeLatitude, 29);
  EXPECT_EQ(c.defaultName, "LONDON");
  EXPECT_EQ(c.reservedText[0], std::string(255, '1'));
  EXPECT_EQ(c.reservedText[1], std::string(45, '1'));
  EXPECT_EQ(c.reservedText[5], "5");
}

// The same configuration whatever pieces the bytes arrive in.
TEST(ParseConfiguration, ReadInPiecesIsTheSame) {
  const std::string bytes =
      "1 , 14,x\r\n  MY CALL  \r\n\"HOME, ST\"\t,29,98\r\n\"D\",,7\r0,0,0,0,0,0";
  const Configuration whole = ParseConfiguration(bytes, "WAVCOPRE.CFG");
  for (const std::size_t piece : {1, 2, 3, 5}) {
    MemorySource source(bytes, piece);
    const Configuration c = ParseConfiguration(source, "WAVCOPRE.CFG");
    EXPECT_EQ(FormatConfiguration(c), FormatConfiguration(whole)) << piece;
  }
  EXPECT_EQ(whole.homeName, "HOME, ST");
  EXPECT_EQ(whole.defaultLongitude, 7);
}

TEST_F(ConfigurationFile, MissingFileIsFatalAndNamesTheFile) {
  EXPECT_FATAL(ReadConfiguration(path_),
               "Cannot open file " + path_ + ": No such file or directory");
}

TEST_F(ConfigurationFile, EarlyEndIsFatalAndNamesTheFile) {
  for (const std::string& bytes : {std::string(), std::string("1,14,1\r\n\"MYCALL\"\r\n"),
                                   std::string(FiveLines).substr(0, 60)}) {
    Write(bytes);
    SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
    EXPECT_FATAL(ReadConfiguration(path_),
                 "Input past end of file " + path_ +
                     ": it ends before all 16 configuration fields are read");
  }
}

TEST_F(ConfigurationFile, WritesTheInstallerLayout) {
  Configuration c;
  c.monitorType = 0;
  c.foreground = 7;
  c.background = 0;
  c.callSign = "MY\"CALL";
  c.homeName = "SANTIAGO, CHILE";
  c.homeLatitude = -33.5f;
  c.homeLongitude = -70.25f;
  c.defaultName = "X";
  c.defaultLatitude = 29.53f;
  c.defaultLongitude = 0.5f;
  c.reservedText = {"1", "0.50", "abc", "", "-2", "7E3"};
  WriteConfiguration(c, path_);
  EXPECT_EQ(Contents(),
            "0,7,0\r\n\"MY'CALL\"\r\n\"SANTIAGO, CHILE\",-33.5,-70.25\r\n"
            "\"X\",29.53000068664551,.5\r\n1,0.50,abc,,-2,7E3\r\n");

  const Configuration back = ReadConfiguration(path_);
  EXPECT_EQ(back.callSign, "MY'CALL");
  EXPECT_EQ(back.homeName, c.homeName);
  EXPECT_EQ(back.homeLatitude, c.homeLatitude);
  EXPECT_EQ(back.homeLongitude, c.homeLongitude);
  EXPECT_EQ(back.defaultLatitude, c.defaultLatitude);
  EXPECT_EQ(back.defaultLongitude, c.defaultLongitude);
  EXPECT_EQ(back.reservedText, c.reservedText);
  EXPECT_EQ(back.reserved[5], 7000);
}

}  // namespace
}  // namespace wavco
