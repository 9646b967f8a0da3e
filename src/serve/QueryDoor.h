#pragma once

// The server's door onto wavco's questions: a query string fills the same question structs
// that the command line fills, and the same functions answer them. The parameters are the
// commands' long option names; the door adds only what a query has and a command line has not:
// unknown and repeated names, and the bounds a shared server keeps.

#include <memory>
#include <string>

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

// The questions under /api/.
enum class ApiQuestion {
  Chart,
  Bands,
  Openings,
  Places,
  Sunspots,
  PlotSvg,
  PlotPng,
  MapPng,
  MapSvg,
  MapJson,
  MapCsv,
};

// The server's bounds on a request: the places of an openings question and the map's grid.
inline constexpr std::size_t MaximumPlaces = 50;
inline constexpr int MaximumGridRows = 180;  // cells of 1 degree or more
// Pictures up to the pixels of a 4K screen.
inline constexpr long MaximumPicturePixels = 3840L * 2160L;

// Whether the question is costly work, answered apart from the rest: maps, PNG plots, and
// openings of whole tables.
bool IsCostly(ApiQuestion question, const QueryParameters& parameters);

// The answer to a question: its document, or the error (400 for a bad parameter with the
// command line's sentence, 503 with the report of a damaged file). `data` is the server's data
// folder, named in the documents as the command line names --data.
Reply AnswerQuery(ApiQuestion question, const QueryParameters& parameters,
                  const QuestionContext& context, const std::string& data);

// Whether the answer depends on the moment of the request (no date or no time given).
bool DependsOnMoment(ApiQuestion question, const QueryParameters& parameters);

}  // namespace wavco
