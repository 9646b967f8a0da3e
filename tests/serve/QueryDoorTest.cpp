// The query door at the server's edges: the places a request may name, the largest picture,
// the questions sent to the costly pool, and the description of /api/openapi.json against the
// parameters the door takes.

#include "serve/QueryDoor.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "questions/JsonOutput.h"
#include "questions/QuestionParameters.h"
#include "serve/Assets.h"
#include "serve/OpenApi.h"
#include "support/DocumentedFacts.h"

namespace wavco {
namespace {

const ApiRoute& Route(std::string_view path) {
  const ApiRoute* route = FindApiRoute(path);
  if (route == nullptr) throw std::logic_error("no route " + std::string(path));
  return *route;
}

class QueryDoor : public ::testing::Test {
 protected:
  Reply Ask(std::string_view path, const QueryParameters& parameters) {
    return AnswerQuery(Route(path), parameters, FilesOnDisk(moment, warnings),
                       WAVCO_SHIPPED_DATA_DIR);
  }
  static std::string ErrorOf(const Reply& reply) {
    return reply.status == 200 ? "" : Json::parse(*reply.body).at("error").get<std::string>();
  }
  std::ostringstream warnings;
  const UtcMoment moment{{2026, 12, 22}, {14, 30}};
};

TEST_F(QueryDoor, AtMostFiftyPlacesARequest) {
  QueryParameters parameters = {{"date", "2026-12-22"}, {"time", "14:30"}};
  for (int i = 0; i < 50; ++i) parameters.emplace_back("place", std::to_string(i) + ",10");
  const Reply fifty = Ask("/api/openings", parameters);
  ASSERT_EQ(fifty.status, 200) << *fifty.body;
  EXPECT_EQ(Json::parse(*fifty.body).at("paths").size(), 50u);
  parameters.emplace_back("place", "50,10");
  const Reply more = Ask("/api/openings", parameters);
  EXPECT_EQ(more.status, 400);
  EXPECT_EQ(ErrorOf(more), "too many places: at most 50 a request, or a whole table by table=");
}

// The width and height of a PNG file, from its header chunk.
PictureSize PngSize(const std::string& png) {
  const auto word = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
      value = value * 256 + static_cast<unsigned char>(png[i]);
    return value;
  };
  EXPECT_EQ(png.substr(1, 3), "PNG");
  return {word(16), word(20)};
}

TEST_F(QueryDoor, PicturesUpToTheLargestAndNotAPixelMore) {
  const QueryParameters when = {{"date", "2026-12-22"}, {"time", "14:30"}};
  const auto with = [&](QueryParameters parameters) {
    parameters.insert(parameters.end(), when.begin(), when.end());
    return parameters;
  };
  // Exactly the largest, in either orientation (the bound is on the pixels in all).
  const Reply largest = Ask("/api/map.png", with({{"grid", "30"}, {"size", "3840x2160"}}));
  ASSERT_EQ(largest.status, 200) << *largest.body;
  const PictureSize size = PngSize(*largest.body);
  EXPECT_EQ(size.width, 3840);
  EXPECT_EQ(size.height, 2160);
  const Reply upright = Ask("/api/plot.svg", with({{"to", "LONDON"}, {"size", "2160x3840"}}));
  ASSERT_EQ(upright.status, 200) << *upright.body;
  EXPECT_NE(upright.body->find("width=\"2160px\" height=\"3840px\""), std::string::npos);
  // A pixel more either way.
  for (const char* larger : {"3841x2160", "3840x2161"}) {
    for (const char* path : {"/api/plot.svg", "/api/plot.png", "/api/map.png"}) {
      const Reply refused = Ask(path, with({{"size", larger}}));
      EXPECT_EQ(refused.status, 400) << path << " " << larger;
      EXPECT_EQ(ErrorOf(refused), "--size: " + std::string(larger) +
                                      " is larger than this server draws (3840x2160 pixels)");
    }
  }
}

TEST(CostlyQuestions, MapsPngPlotsAndWholeTablesGoToTheCostlyPool) {
  const struct {
    const char* path;
    QueryParameters parameters;
    bool costly;
  } cases[] = {
      {"/api/openings", {{"table", "cities"}}, true},
      {"/api/openings", {{"table", "nations"}, {"table", "states"}}, true},
      {"/api/openings", {{"place", "TOKYO"}, {"table", "states"}}, true},
      {"/api/openings", {{"place", "TOKYO"}, {"place", "LONDON"}}, false},
      {"/api/openings", {{"list", "1"}}, false},  // a programmed file: at most 16 places
      {"/api/map.json", {}, true},
      {"/api/map.csv", {{"grid", "30"}}, true},
      {"/api/map.svg", {}, true},
      {"/api/map.png", {}, true},
      {"/api/plot.png", {}, true},
      {"/api/plot.svg", {}, false},
      {"/api/chart", {}, false},
      {"/api/bands", {}, false},
      {"/api/places", {{"q", "SAN"}}, false},
      {"/api/sunspots", {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsCostly(Route(c.path), c.parameters), c.costly) << c.path;
  }
}

// The names the query door takes for a route, found by asking: every name any question
// declares, and some no question does.
std::set<std::string> NamesTaken(const ApiRoute& route) {
  std::set<std::string> asked = {"format", "data", "output", "bogus", "jobs"};
  const auto add = [&](const auto& parameters) {
    for (const auto& parameter : parameters) asked.insert(parameter.facts.name);
  };
  add(ChartParameters());
  add(BandsParameters());
  add(OpeningsParameters());
  add(PlacesParameters());
  add(SunspotsParameters());
  add(PlotParameters());
  add(MapParameters());
  std::set<std::string> taken;
  std::ostringstream warnings;
  for (const std::string& name : asked) {
    // A value no parameter takes, so that a taken one fails at once with its own sentence.
    const Reply reply =
        AnswerQuery(route, {{name, "\x7f"}}, FilesOnDisk({{2026, 12, 22}, {14, 30}}, warnings),
                    WAVCO_SHIPPED_DATA_DIR);
    const std::string body = *reply.body;
    if (body.find("is not a parameter of this question") == std::string::npos) taken.insert(name);
  }
  return taken;
}

TEST(OpenApi, EachPathListsTheParametersItsQueryTakes) {
  const Json description = Json::parse(OpenApiDocument(OpenApiText, "9.9.9", HttpLimits{}));
  EXPECT_EQ(description["info"]["version"], "9.9.9");
  for (const ApiRoute& route : ApiRoutes) {
    const std::string path(route.path);
    ASSERT_TRUE(description["paths"].contains(path)) << path;
    std::set<std::string> listed;
    for (const Json& parameter : description["paths"][path]["get"]["parameters"]) {
      listed.insert(parameter.at("name").get<std::string>());
    }
    const std::set<std::string> taken = NamesTaken(route);
    for (const std::string& name : taken) {
      EXPECT_TRUE(listed.count(name))
          << path << " takes " << name << ", but /api/openapi.json does not list it";
    }
    for (const std::string& name : listed) {
      EXPECT_TRUE(taken.count(name)) << "/api/openapi.json lists " << name << " for " << path
                                     << ", which its query does not take";
    }
  }
}

TEST(OpenApi, TheServersBoundsAndTheDeclaredRangesAreDescribed) {
  HttpLimits limits;
  limits.targetBytes = 1234;
  limits.headerBytes = 5678;
  const Json description = Json::parse(OpenApiDocument(OpenApiText, "1", limits));
  const std::string info = description["info"]["description"];
  EXPECT_NE(info.find("a target over 1234 bytes 414, header fields over 5678 bytes 431"),
            std::string::npos)
      << info;
  const auto parameter = [&](const std::string& path, const std::string& name) {
    for (const Json& each : description["paths"][path]["get"]["parameters"]) {
      if (each["name"] == name) return each;
    }
    return Json();
  };
  // The numbers of the declaration, or the rig's word the server resolves first.
  const Json freq = parameter("/api/chart", "freq");
  EXPECT_EQ(freq["schema"]["anyOf"][0]["minimum"], FrequencyRangeMhz.lowest);
  EXPECT_EQ(freq["schema"]["anyOf"][0]["maximum"], FrequencyRangeMhz.highest);
  EXPECT_EQ(freq["schema"]["anyOf"][1]["enum"], Json::array({"rig"}));
  EXPECT_EQ(freq["description"],
            "Operating frequency, 2-50 MHz (default: 14.1); rig for the rig's, with wavco serve "
            "--rig (503 while the rig is lost, 409 outside 2-50 MHz)");
  const std::string rig = description["paths"]["/api/rig"]["get"]["summary"];
  EXPECT_NE(rig.find("whether the predictions take it (2-50 MHz)"), std::string::npos) << rig;
  const Json place = parameter("/api/openings", "place");
  EXPECT_EQ(place["schema"]["type"], "array");
  EXPECT_EQ(place["description"], "A far end; at most 50 a request");
  EXPECT_EQ(parameter("/api/map.png", "size")["description"],
            "Pixels, sides " + std::to_string(MinimumPictureSide) + "-" +
                std::to_string(MaximumPictureSide) +
                "; here at most 3840x2160 pixels in all (default: 1200x720)");
  EXPECT_EQ(parameter("/api/openings", "open")["schema"]["type"], "boolean");
}

TEST(ServerBounds, TheManualPageStatesThem) {
  test::ExpectDocumentedFacts({
      {"man/wavco.1",
       "the places of a request",
       "\\(repeated, at most ([0-9]+)\\)",
       {std::to_string(MaximumPlaces)}},
      {"man/wavco.1",
       "the finest grid served",
       "\\(([0-9]+) degree or coarser here\\)",
       {std::to_string(180 / MaximumGridRows)}},
      {"man/wavco.1",
       "the largest picture served",
       "\\(at most ([0-9x]+) pixels in all\\)",
       {PictureSizeText(LargestServedPicture)}},
  });
}

}  // namespace
}  // namespace wavco
