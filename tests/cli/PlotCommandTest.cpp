#include <gtest/gtest.h>

#include "support/DecodedPng.h"
#include "support/WavcoRun.h"
#include "support/WorkingDirectory.h"

namespace wavco {
namespace {

using test::FirstLine;
using test::RunWithShippedData;

TEST(PlotCommand, PictureHasTheSizeAsked) {
  struct Case {
    std::vector<std::string> arguments;
    int width, height;
  };
  const Case cases[] = {
      {{"LONDON"}, 1000, 600},
      {{"DM79lr", "JN58", "--size", "640x480", "--time", "23:59"}, 640, 480},
      {{"90,0", "-90,0", "--size", "3000X1000", "--freq", "50"}, 3000, 1000},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"plot", "-o", "-"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto run = RunWithShippedData(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const test::DecodedPng image(run.out);
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(image.Width(), c.width);
    EXPECT_EQ(image.Height(), c.height);
  }
}

TEST(PlotCommand, SvgByTheFilesExtensionOrTheFormat) {
  const WorkingDirectory directory;
  ASSERT_EQ(RunWithShippedData({"plot", "TOKYO", "-o", "plot.SVG"}).status, 0);
  EXPECT_EQ(directory.Read("plot.SVG").substr(0, 5), "<?xml");
  const std::string file = directory.Read("plot.SVG");
  EXPECT_EQ(file.substr(file.size() - 7), "</svg>\n");
  const auto run = RunWithShippedData({"plot", "TOKYO", "-o", "-", "--format", "svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, 5), "<?xml");
}

TEST(PlotCommand, BadArguments) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* firstLine;
  };
  const Case cases[] = {
      {{"plot", "LONDON"}, 2, "wavco: --output is required"},
      {{"plot", "LONDON", "-o", "plot.gif"},
       2,
       "wavco: -o: \"plot.gif\" names no .png or .svg file (or give --format png or svg)"},
      {{"plot", "LONDON", "-o", "-", "--format", "csv"},
       2,
       "wavco: --format: \"csv\" is not png or svg for a picture"},
      {{"plot", "LONDON", "-o", "plot.png", "--size", "1000"},
       2,
       "wavco: --size: \"1000\" is not WIDTHxHEIGHT in pixels, each 100 to 8000"},
      {{"plot", "-o", "plot.png", "--freq", "51"}, 2, "wavco: --freq: 51 is outside 2 to 50 MHz"},
      {{"plot", "LONDON", "-o", "no-such-folder/plot.png"},
       1,
       "wavco: Cannot write file no-such-folder/plot.png: No such file or directory"},
  };
  const WorkingDirectory directory;
  for (const Case& c : cases) {
    const auto run = RunWithShippedData(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.firstLine;
    EXPECT_EQ(FirstLine(run.err), c.firstLine);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace wavco
