#include "stations/StationList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FatalError.h"
#include "support/ClaimedSizeSource.h"

namespace wavco {
namespace {

// The list read in pieces of 3 bytes, so that tags, quotes and line ends cross the reads.
StationList Read(const std::string& bytes) {
  MemorySource source(bytes, 3);
  return ReadStationList(source, "list.txt");
}

// A record as one line for comparison: line, label, form and place, or the problem.
std::string Summary(const StationRecord& record) {
  std::string text = std::to_string(record.line) + " [" + record.label + "] ";
  switch (record.form) {
    case StationPlaceForm::None:
      return text + "problem: " + record.problem;
    case StationPlaceForm::Text:
      return text + "text " + record.place;
    case StationPlaceForm::Locator:
      return text + "locator " + record.place;
    case StationPlaceForm::Decimal:
      return text + "decimal " + record.latitude + " " + record.longitude;
    case StationPlaceForm::Degrees:
      return text + "degrees " + std::to_string(record.latitudeDeg) + " " +
             std::to_string(record.eastLongitudeDeg) + " (" + record.latitude + "," +
             record.longitude + ")";
  }
  return text;
}

std::vector<std::string> Summaries(const StationList& list) {
  std::vector<std::string> lines;
  for (const StationRecord& record : list.records) lines.push_back(Summary(record));
  return lines;
}

TEST(StationListForm, IsToldFromTheContent) {
  const struct {
    const char* head;
    StationListForm form;
  } cases[] = {
      {"<CALL:5>W1ABC<EOR>", StationListForm::Adif},
      {"  \n<adif_ver:5>3.1.0<eoh>", StationListForm::Adif},
      {"Log export by some program\n<ADIF_VER:5>3.1.4\n<EOH>\n", StationListForm::Adif},
      {"exported\n<call:4>K1AB <gridsquare:4>FN42 <eor>", StationListForm::Adif},
      {"call,grid\nW1ABC,FN42", StationListForm::Csv},
      {"\xEF\xBB\xBF# gateways\n\nName , Lat,Lon\r\nX,1,2", StationListForm::Csv},
      {"\"Label\",\"Locator\"\n", StationListForm::Csv},
      {"39.74,-104.99\nTokyo\n", StationListForm::Plain},
      {"W1ABC\tFN42\n", StationListForm::Plain},
      {"# only a comment\n", StationListForm::Plain},
      {"", StationListForm::Plain},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectStationListForm(c.head), c.form) << c.head;
  }
}

TEST(StationListAdif, TakesCallAndGridOrLatLonAndNamesTheRecordsLeftOut) {
  const StationList list = Read(
      "Exported log\n"
      "<ADIF_VER:5>3.1.4 <PROGRAMID:4>TEST <CALL:6>HEADER <GRIDSQUARE:4>AA00\n"
      "<EOH>\n"
      "<call:5>W1ABC <gridsquare:6>FN42ab <qso_date:8>20261222 <eor>\n"
      "<CALL:4:S>K2XY<LAT:11>N042 12.345<LON:11>W071 03.500<EOR>\n"
      "<CALL:5>DL1ZZ <NAME:13>has <EOR> in <COMMENT:0><EOR>\n"
      "<CALL:4>G3QQ\n<LAT:11>X042 12.345<LON:11>E000 00.000\n<EOR>\n"
      "<CALL:5>W1ABC <GRIDSQUARE:4>FN31 <EOR>\n"
      "<CALL:4>VK2A <GRIDSQUARE:4>QF56");
  EXPECT_EQ(list.form, StationListForm::Adif);
  const std::vector<std::string> expected = {
      "4 [W1ABC] locator FN42ab",
      "5 [K2XY] degrees 42.205750 -71.058333 (42.20575,-71.05833)",
      "6 [DL1ZZ] problem: no GRIDSQUARE, nor LAT and LON",
      "7 [G3QQ] problem: LAT \"X042 12.345\" is not a latitude like N042 12.345",
      "10 [W1ABC] locator FN31",
      "11 [VK2A] locator QF56",
  };
  EXPECT_EQ(Summaries(list), expected);
}

TEST(StationListAdif, ReadsLocationsInEveryHemisphereAndRefusesBadOnes) {
  const struct {
    const char* lat;
    const char* lon;
    const char* summary;
  } cases[] = {
      // The texts keep the precision given: minutes with k decimals, degrees with k + 2.
      {"S033 52.000", "E151 12.000", "degrees -33.866667 151.200000 (-33.86667,151.2)"},
      {"N042 12.345", "W046 38.000", "degrees 42.205750 -46.633333 (42.20575,-46.63333)"},
      {"n000 30", "w180 00.000", "degrees 0.500000 -180.000000 (0.5,-180)"},
      {"S000 00.5", "E010 07", "degrees -0.008333 10.116667 (-0.008,10.12)"},
      {"N090 00.000", "W000 00.000", "degrees 90.000000 -0.000000 (90,0)"},
      {"N091 00.000", "E000 00.000", "problem: LAT \"N091 00.000\" is not a latitude"},
      {"N042 60.000", "E000 00.000", "problem: LAT \"N042 60.000\" is not a latitude"},
      {"E042 00.000", "E000 00.000", "problem: LAT \"E042 00.000\" is not a latitude"},
      {"N042 00.000", "N010 00.000", "problem: LON \"N010 00.000\" is not a longitude"},
      {"N042 00.000", "E180 00.001", "problem: LON \"E180 00.001\" is not a longitude"},
      {"N042 00.000", "", "problem: LON \"\" is not a longitude"},
  };
  for (const auto& c : cases) {
    const std::string lat = c.lat;
    const std::string lon = c.lon;
    const StationList list = Read("<CALL:1>X<LAT:" + std::to_string(lat.size()) + ">" + lat +
                                  "<LON:" + std::to_string(lon.size()) + ">" + lon + "<EOR>");
    ASSERT_EQ(list.records.size(), 1u);
    EXPECT_TRUE(Summary(list.records[0]).starts_with(std::string("1 [X] ") + c.summary))
        << Summary(list.records[0]);
  }
}

TEST(StationListAdif, LengthsCountBytesAndHugeFieldsArePassedOver) {
  // The length of a field, not a '<' in it, says where its data ends.
  const StationList list = Read(
      "<NOTES:9>a <b> <c>\n<CALL:3>A1B<GRIDSQUARE:4>JO22<EOR>"
      "<CALL:3>C1D<GRIDSQUARE:300>" +
      std::string(300, 'x') +
      "<EOR>"
      "<CALL:3>E1F<COMMENT:99999999>tail without end");
  const std::vector<std::string> expected = {
      "1 [A1B] locator JO22",
      "2 [C1D] problem: a field is longer than 256 characters",
      "2 [E1F] problem: COMMENT has the length 99999999, more than the 67108864 bytes a list "
      "may hold",
  };
  EXPECT_EQ(Summaries(list), expected);
}

TEST(StationListAdif, AFieldOfANegativeOrHugeLengthNamesItsRecord) {
  // The data after such a tag cannot be told from the next field: the record is left out, with
  // the field and its length as the reason, and the reading goes on at the next tag.
  const StationList list = Read(
      "<CALL:5>W1ABC<GRIDSQUARE:-4>FN42<EOR>\n"
      "<GRIDSQUARE:-4>FN31<EOR>\n"
      "<CALL:3>K1A<GRIDSQUARE:4>FN42<COMMENT:99999999999999999999>x<EOR>\n"
      "<CALL:99999999999:S>K2B<GRIDSQUARE:4>FN42<EOR>\n"
      "<CALL:3>G3Q<GRIDSQUARE:4>IO91<EOR>");
  const std::vector<std::string> expected = {
      "1 [W1ABC] problem: GRIDSQUARE has the length -4, not a number of characters",
      "2 [] problem: GRIDSQUARE has the length -4, not a number of characters",
      "3 [K1A] problem: COMMENT has the length 99999999999999999999, more than the 67108864 "
      "bytes a list may hold",
      "4 [] problem: CALL has the length 99999999999, more than the 67108864 bytes a list may "
      "hold",
      "5 [G3Q] locator IO91",
  };
  EXPECT_EQ(Summaries(list), expected);
}

// A long log read in pieces on many threads gives the records of one thread: a clean log, one
// with line ends of CR LF and a last record cut short, and ones with an <EOR> inside the data
// of fields, where a piece may begin inside a field and the log is read again whole.
TEST(StationListAdif, ALongLogReadInPiecesIsTheLogReadWhole) {
  const auto log = [](const std::string& record, std::size_t count, const std::string& end) {
    std::string text = "made by hand <ADIF_VER:5>3.1.4 <EOH>\n";
    for (std::size_t i = 0; i < count; ++i) {
      text += "<CALL:6>K" + std::to_string(10000 + i % 90000) + record + "<EOR>" + end;
    }
    return text;
  };
  const std::string logs[] = {
      log(" <GRIDSQUARE:6>FN42ab <BAND:3>20m ", 20000, "\n"),
      log(" <LAT:11>N042 21.000\r\n<LON:11>W071 03.000 ", 15000, "\r\n").substr(0, 650'000),
      log(" <COMMENT:14>say <EOR> here<GRIDSQUARE:4>JN58 ", 20000, "\n"),
      log(" <GRIDSQUARE:4>EM10 ", 15000, "\n") + "<COMMENT:200000>" + std::string(150'000, 'x') +
          "<eor>" + log(" <GRIDSQUARE:4>EM12 ", 15000, "\n"),
  };
  for (const std::string& bytes : logs) {
    MemorySource one(bytes);
    const StationList whole = ReadStationList(one, "log.adi");
    ASSERT_GT(whole.records.size(), 10000u);
    for (const int jobs : {2, 15}) {
      MemorySource pieces(bytes, 4000);
      const StationList shared = ReadStationList(pieces, "log.adi", jobs);
      EXPECT_EQ(shared.form, StationListForm::Adif);
      EXPECT_EQ(Summaries(shared), Summaries(whole)) << jobs << " jobs";
    }
    // A file that says it holds fewer bytes, as many or more (written to meanwhile).
    for (const std::size_t claimed :
         {std::size_t{1}, bytes.size() / 3, bytes.size(), bytes.size() + 5000}) {
      ClaimedSizeSource file(bytes, claimed);
      EXPECT_EQ(Summaries(ReadStationList(file, "log.adi", 4)), Summaries(whole)) << claimed;
    }
  }
}

// Beyond the most records a list may hold, read in pieces or whole.
TEST(StationListAdif, TooManyRecordsAreRefusedInPiecesToo) {
  std::string bytes;
  for (std::size_t i = 0; i <= MostStationRecords; ++i) bytes += "<GRIDSQUARE:4>FN42<EOR>";
  MemorySource source(bytes);
  EXPECT_THROW(ReadStationList(source, "many.adi", 8), FatalError);
}

TEST(StationListCsv, ReadsQuotedFieldsAndEitherPlaceForm) {
  const StationList list = Read(
      "Call,Name,Grid,Lat,Lon\r\n"
      "W1ABC,\"Smith, John\",FN42,,\r\n"
      "\r\n"
      "\"K\"\"2\",x,,40.5,-74.25\r\n"
      "\"DL\n1ZZ\",y,JO62qm,52.5,13.4\r\n"
      "G3QQ,z,,51.5,\r\n"
      "   VE3A  ,  w , FN03 ,,\n"
      "short\n");
  EXPECT_EQ(list.form, StationListForm::Csv);
  const std::vector<std::string> expected = {
      "2 [W1ABC] locator FN42",
      "4 [K\"2] decimal 40.5 -74.25",
      // A quoted line end is part of the field; the label shows it as a blank.
      "5 [DL 1ZZ] locator JO62qm",
      "7 [G3QQ] problem: no locator, nor lat and lon",
      "8 [VE3A] locator FN03",
      "9 [short] problem: no locator, nor lat and lon",
  };
  EXPECT_EQ(Summaries(list), expected);
}

TEST(StationListCsv, AByteOrderMarkIsNotPartOfTheFirstColumnsName) {
  const StationList list = Read("\xEF\xBB\xBFgrid,call\r\nFN42,W1ABC\r\n");
  EXPECT_EQ(list.form, StationListForm::Csv);
  EXPECT_EQ(Summaries(list), std::vector<std::string>{"2 [W1ABC] locator FN42"});
}

TEST(StationListCsv, AHeaderWithoutAPlaceColumnIsRefusedByName) {
  MemorySource source("call,name\nW1ABC,John\n");
  try {
    ReadStationList(source, "gateways.csv");
    FAIL() << "read a header without a place column";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot read file gateways.csv: the CSV header (line 1) has no grid, gridsquare or "
              "locator column, nor lat and lon columns");
  }
}

TEST(StationListPlain, TakesLabelsBeforeATabAndSkipsComments) {
  const StationList list = Read(
      "# my stations\n"
      "Tokyo\n"
      "\n"
      "W1ABC\tFN42ab   # home of W1ABC\n"
      "  39.74, -104.99  \r\n"
      "gateway 7\t\n"
      "\t city:SYDNEY\n" +
      std::string(5000, 'x') + "\n" + "home");
  EXPECT_EQ(list.form, StationListForm::Plain);
  const std::vector<std::string> expected = {
      "2 [] text Tokyo",          "4 [W1ABC] text FN42ab",
      "5 [] text 39.74, -104.99", "6 [gateway 7] problem: no place",
      "7 [] text city:SYDNEY",    "8 [] problem: the line is longer than 4096 bytes",
      "9 [] text home",
  };
  EXPECT_EQ(Summaries(list), expected);
}

TEST(StationListBounds, AListBeyondItsBoundsIsRefusedByName) {
  // An endless line and a file of only line ends, each one byte beyond the largest list.
  for (const char filler : {'x', '\n'}) {
    const std::string bytes(LargestStationListBytes + 1, filler);
    MemorySource source(bytes);
    try {
      ReadStationList(source, "big.txt");
      FAIL() << "read a list beyond the bound";
    } catch (const FatalError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("Cannot read file big.txt: larger than"))
          << error.what();
    }
  }
  std::string many;
  for (std::size_t i = 0; i <= MostStationRecords; ++i) many += "AA00\n";
  MemorySource source(many);
  EXPECT_THROW(ReadStationList(source, "many.txt"), FatalError);
}

TEST(CleanLabel, KeepsUtf8AndMakesEverythingElseSafe) {
  const struct {
    std::string bytes;
    std::string label;
  } cases[] = {
      {"  W1ABC ", "W1ABC"},
      {"Z\xC3\xBCrich", "Z\xC3\xBCrich"},
      {"a\tb\x1b[31mc\x7f", "a b [31mc"},
      {"\xC2\x9B"
       "x",
       "x"},  // a C1 control
      {"bad\xFFz\xC3", "bad\xEF\xBF\xBDz\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is not UTF-8
      {std::string(70, 'a'), std::string(64, 'a')},
      {std::string(63, 'a') + "  b", std::string(63, 'a')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CleanLabel(c.bytes), c.label) << c.bytes;
  }
}

}  // namespace
}  // namespace wavco
