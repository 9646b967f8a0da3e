#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pictures/Coastlines.h"

namespace wavco {
namespace {

TEST(Coastlines, ParsesLinesOfPointsAndSkipsComments) {
  const auto lines = ParseCoastlines(
      "# a comment\n"
      "-180.00,-84.71 -179.94,-84.72  10.5,3\r\n"
      "\n"
      "1,2\n"
      "5,6 7,8");
  ASSERT_EQ(lines.size(), 2u);  // a single point is no line
  ASSERT_EQ(lines[0].size(), 3u);
  EXPECT_EQ(lines[0][0].longitudeDeg, -180);
  EXPECT_EQ(lines[0][0].latitudeDeg, -84.71);
  EXPECT_EQ(lines[0][2].longitudeDeg, 10.5);
  EXPECT_EQ(lines[1][1].latitudeDeg, 8);
}

TEST(Coastlines, BadPointsNameTheirLine) {
  const char* bad[] = {"1,2 3", "1,2 x,4", "181,0 1,1", "0,-90.5 1,1", "1,2,3 4,5", "1;2 3,4"};
  for (const char* line : bad) {
    try {
      ParseCoastlines(std::string("# head\n") + line);
      ADD_FAILURE() << line;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()).rfind("coastlines line 2: bad point \"", 0), 0u)
          << error.what();
    }
  }
}

// The built-in file: every landmass, Antarctica from one edge of the map to the other, and
// nothing that jumps across the map (which would draw a line over the whole world).
TEST(Coastlines, BuiltInLinesCoverTheWorldWithoutJumps) {
  const auto& lines = BuiltInCoastlines();
  ASSERT_GT(lines.size(), 100u);
  double south = 90, north = -90;
  bool edgeToEdge = false;
  for (const Coastline& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      south = std::min(south, line[i].latitudeDeg);
      north = std::max(north, line[i].latitudeDeg);
      if (i > 0) {
        EXPECT_LT(std::fabs(line[i].longitudeDeg - line[i - 1].longitudeDeg), 30);
      }
    }
    if (line.front().longitudeDeg == -180 && line.back().longitudeDeg == 180) edgeToEdge = true;
  }
  EXPECT_TRUE(edgeToEdge);
  EXPECT_NEAR(south, -85.6, 0.1);
  EXPECT_NEAR(north, 83.6, 0.1);
}

}  // namespace
}  // namespace wavco
