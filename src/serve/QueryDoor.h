#pragma once

// The server's door onto wavco's questions: a query string fills the same question structs
// that the command line fills, by the same declared parameters (questions/QuestionParameters.h),
// and the same functions answer them. The door adds only what a query has and a command line
// has not: unknown and repeated names, and the bounds a shared server keeps.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/Picture.h"
#include "questions/Parameters.h"
#include "questions/Prediction.h"
#include "serve/RequestTarget.h"

namespace wavco {

// What the server sends back.
struct Reply {
  int status = 200;
  std::string contentType = "application/json";
  std::shared_ptr<const std::string> body;
  bool momentary = false;  // depends on the moment of the request: not to be stored
  int retryAfterSeconds = 0;
  bool closes = false;  // the connection is closed after it: what follows cannot be trusted
};

// {"error": "sentence"} with its status.
Reply ErrorReply(int status, const std::string& sentence);
// A bad parameter, 400: {"error": the command line's sentence, "parameter": the query
// parameter at fault (where one is), "reason": the sentence in words without option spellings}.
class UsageError;
Reply ErrorReply(const UsageError& error);
// A bad parameter, 400: {"error": the command line's sentence, "parameter": the query
// parameter at fault (where one is), "reason": the sentence in words without option spellings}.
class UsageError;
Reply ErrorReply(const UsageError& error);

// The questions under /api/.
enum class ApiQuestion { Chart, Bands, Openings, Places, Sunspots, Plot, Map };

// A path of the API: the question it asks and the form of its answer, named as --format names
// it.
struct ApiRoute {
  std::string_view path;  // "/api/map.png"
  ApiQuestion question;
  std::string_view format;  // "json", "csv", "png" or "svg"
  std::string_view contentType;
};

inline constexpr ApiRoute ApiRoutes[] = {
    {"/api/chart", ApiQuestion::Chart, "json", "application/json"},
    {"/api/bands", ApiQuestion::Bands, "json", "application/json"},
    {"/api/openings", ApiQuestion::Openings, "json", "application/json"},
    {"/api/places", ApiQuestion::Places, "json", "application/json"},
    {"/api/sunspots", ApiQuestion::Sunspots, "json", "application/json"},
    {"/api/plot.svg", ApiQuestion::Plot, "svg", "image/svg+xml"},
    {"/api/plot.png", ApiQuestion::Plot, "png", "image/png"},
    {"/api/map.png", ApiQuestion::Map, "png", "image/png"},
    {"/api/map.svg", ApiQuestion::Map, "svg", "image/svg+xml"},
    {"/api/map.json", ApiQuestion::Map, "json", "application/json"},
    {"/api/map.csv", ApiQuestion::Map, "csv", "text/csv; charset=utf-8"},
};

// The route of a path; nothing for a path that asks no question.
const ApiRoute* FindApiRoute(std::string_view path);

// The server's bounds on a request: the places of an openings question, the map's grid and
// the pictures, up to the pixels of a 4K screen.
inline constexpr std::size_t MaximumPlaces = 50;
inline constexpr int MaximumGridRows = 180;  // cells of 1 degree or more
inline constexpr PictureSize LargestServedPicture{3840, 2160};
inline constexpr long MaximumPicturePixels =
    static_cast<long>(LargestServedPicture.width) * LargestServedPicture.height;

// The parameters a question's query takes, as declared for the query door, in their order,
// each with the server's own bound (ServerBoundText) after its help.
std::vector<ParameterFacts> QueryParameterFacts(ApiQuestion question);

// The bound this server keeps on a parameter beyond what the question allows ("at most 50 a
// request"); "" for none.
std::string ServerBoundText(std::string_view name);

// Whether the question is costly work, answered apart from the rest: maps, PNG plots, and
// openings of whole tables.
bool IsCostly(const ApiRoute& route, const QueryParameters& parameters);

// The answer to a question: its document, or the error (400 for a bad parameter with the
// command line's sentence, 503 with the report of a damaged file). `data` is the server's data
// folder, named in the documents as the command line names --data.
Reply AnswerQuery(const ApiRoute& route, const QueryParameters& parameters,
                  const QuestionContext& context, const std::string& data);

// Whether the answer depends on the moment of the request (no date or no time given).
bool DependsOnMoment(const ApiRoute& route, const QueryParameters& parameters);

}  // namespace wavco
