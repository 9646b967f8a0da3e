#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "pictures/BandsPicture.h"
#include "questions/Json.h"
#include "questions/Output.h"
#include "support/DecodedPng.h"
#include "support/WavcoRun.h"
#include "support/WorkingDirectory.h"

namespace wavco {
namespace {

using test::FirstLine;
using test::RunWithShippedData;

// The picture's cells are the table's verdicts: each cell's centre is filled exactly where
// the JSON form says the band is open in that hour, in the JSON's order (160 m at the top, as
// the text table has it).
TEST(BandsPictureCommand, CellsAreTheTablesVerdicts) {
  struct Case {
    std::vector<std::string> arguments;
    PictureSize size;
  };
  const Case cases[] = {
      {{"LONDON", "--time", "14:30"}, {1000, 480}},
      {{"city:TOKYO", "--band", "40,20,10", "--time", "00:00", "--size", "300x200"}, {300, 200}},
      {{"DM79lr", "-33.9,151.2", "--flux", "200", "--size", "2000x900"}, {2000, 900}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> json = {"bands", "--format", "json"};
    json.insert(json.end(), c.arguments.begin(), c.arguments.end());
    const auto table = RunWithShippedData(json);
    ASSERT_EQ(table.status, 0) << table.err;
    const Json bands = Json::parse(table.out)["bands"];

    std::vector<std::string> picture = {"bands", "-o", "-"};
    picture.insert(picture.end(), c.arguments.begin(), c.arguments.end());
    const auto run = RunWithShippedData(picture);
    ASSERT_EQ(run.status, 0) << run.err;
    const test::DecodedPng image(run.out);
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(image.Width(), c.size.width);
    EXPECT_EQ(image.Height(), c.size.height);

    BandsPicture layout;
    layout.rows.resize(bands.size());
    layout.size = c.size;
    const BandsGrid grid = BandsGridOf(layout);
    int open = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
      const Json& band = bands[i];  // the picture's row i, from the top
      for (int hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE(testing::Message()
                     << c.arguments[0] << " " << band["band_m"] << " m " << hour << " UTC");
        const bool isOpen = band["open"][hour].get<bool>();
        open += isOpen;
        EXPECT_EQ(image.At(grid.CellCentreX(hour), grid.CellCentreY(static_cast<int>(i))),
                  isOpen ? PaletteOf(PictureTheme::Light).bandOpen
                         : PaletteOf(PictureTheme::Light).bandClosed);
      }
    }
    EXPECT_GT(open, 0);  // the cases show open and closed cells both
  }
}

TEST(BandsPictureCommand, FormatsAndErrors) {
  const WorkingDirectory directory;
  ASSERT_EQ(RunWithShippedData({"bands", "TOKYO", "-o", "bands.SVG"}).status, 0);
  const std::string file = directory.Read("bands.SVG");
  EXPECT_EQ(file.substr(0, 5), "<?xml");
  EXPECT_EQ(file.substr(file.size() - 7), "</svg>\n");
  const auto svg = RunWithShippedData({"bands", "TOKYO", "-o", "-", "--format", "svg"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  EXPECT_EQ(svg.out.substr(0, 5), "<?xml");

  struct Case {
    std::vector<std::string> arguments;
    const char* firstLine;
  };
  const Case cases[] = {
      {{"bands", "LONDON", "-o", "bands.gif"},
       "wavco: -o: \"bands.gif\" names no .png or .svg file (or give --format png or svg)"},
      {{"bands", "LONDON", "-o", "-", "--format", "csv"},
       "wavco: --format: \"csv\" is not png or svg for a picture"},
      {{"bands", "LONDON", "-o", "b.png", "--size", "10x10"},
       "wavco: --size: \"10x10\" is not WIDTHxHEIGHT in pixels, each 100 to 8000"},
  };
  for (const Case& c : cases) {
    const auto run = RunWithShippedData(c.arguments);
    EXPECT_EQ(run.status, 2) << c.firstLine;
    EXPECT_EQ(FirstLine(run.err), c.firstLine);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "bands.gif"));
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "b.png"));
}

}  // namespace
}  // namespace wavco
