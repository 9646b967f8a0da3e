#include "serve/QueryDoor.h"

#include <algorithm>
#include <sstream>

#include "platform/FatalError.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/PictureOutput.h"
#include "questions/QuestionParameters.h"
#include "questions/Questions.h"
#include "questions/UsageError.h"
#include "questions/WorldGrid.h"

namespace wavco {

namespace {

// Gives each parameter of the query to the question as its declaration says: a name the query
// door does not take, or one given twice that does not repeat, is a usage error.
template <typename Q>
void TakeQueryParameters(Q& question, const QueryParameters& parameters,
                         const Parameters<Q>& declared) {
  std::vector<std::string> seen;
  for (const auto& [name, value] : parameters) {
    const auto parameter =
        std::find_if(declared.begin(), declared.end(), [&name = name](const Parameter<Q>& p) {
          return TakenBy(p.facts.doors, Doors::Query) && p.facts.name == name;
        });
    if (parameter == declared.end()) {
      throw UsageError("\"" + name + "\" is not a parameter of this question").AtParameter(name);
    }
    if (!parameter->facts.repeats) {
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
        throw UsageError("\"" + name + "\" is given more than once").AtParameter(name);
      }
      seen.push_back(name);
    }
    if (parameter->facts.kind == ParameterKind::Flag) {
      parameter->take(question, FlagValue("--" + name, value) ? "true" : "false");
    } else {
      parameter->take(question, value);
    }
  }
}

template <typename Q>
Q QuestionOfQuery(const QueryParameters& parameters, const Parameters<Q>& declared) {
  Q question;
  TakeQueryParameters(question, parameters, declared);
  return question;
}

void CheckPictureSize(const std::string& size) {
  const PictureSize checked = ParseSizeOption(size);
  if (static_cast<long>(checked.width) * checked.height > MaximumPicturePixels) {
    throw UsageError("--size: " + size + " is larger than this server draws (" +
                     PictureSizeText(LargestServedPicture) + " pixels)");
  }
}

std::string Answered(const std::function<int(const QuestionContext&, std::ostream&)>& answer,
                     const QuestionContext& context) {
  std::ostringstream out;
  answer(context, out);
  return std::move(out).str();
}

// The document (or picture) that answers the route's question.
std::string AnswerDocument(const ApiRoute& route, const QueryParameters& parameters,
                           const QuestionContext& context, const std::string& data) {
  const std::string format(route.format);
  switch (route.question) {
    case ApiQuestion::Chart: {
      ChartQuestion chart = QuestionOfQuery(parameters, ChartParameters());
      chart.common.data = data;
      chart.common.format = format;
      return Answered([&](auto& c, auto& out) { return AnswerChart(chart, c, out); }, context);
    }
    case ApiQuestion::Bands: {
      BandsQuestion bands = QuestionOfQuery(parameters, BandsParameters());
      bands.common.data = data;
      bands.common.format = format;
      return Answered([&](auto& c, auto& out) { return AnswerBands(bands, c, out); }, context);
    }
    case ApiQuestion::Openings: {
      OpeningsQuestion openings = QuestionOfQuery(parameters, OpeningsParameters());
      if (openings.places.size() > MaximumPlaces) {
        throw UsageError("too many places: at most " + std::to_string(MaximumPlaces) +
                         " a request, or a whole table by table=")
            .AtParameter("place");
      }
      openings.common.data = data;
      openings.common.format = format;
      return Answered([&](auto& c, auto& out) { return AnswerOpenings(openings, c, out); },
                      context);
    }
    case ApiQuestion::Places: {
      PlacesQuestion places = QuestionOfQuery(parameters, PlacesParameters());
      places.data = data;
      places.format = format;
      return Answered([&](auto& c, auto& out) { return AnswerPlaces(places, c, out); }, context);
    }
    case ApiQuestion::Sunspots: {
      SunspotsQuestion sunspots = QuestionOfQuery(parameters, SunspotsParameters());
      sunspots.data = data;
      sunspots.format = format;
      return Answered([&](auto& c, auto& out) { return AnswerSunspots(sunspots, c, out); },
                      context);
    }
    case ApiQuestion::Plot: {
      PlotQuestion plot = QuestionOfQuery(parameters, PlotParameters());
      CheckPictureSize(plot.size);
      plot.common.data = data;
      plot.common.format = format;
      plot.output = StandardOutputName;
      return Answered([&](auto& c, auto& out) { return AnswerPlot(plot, c, out); }, context);
    }
    case ApiQuestion::Map: {
      MapQuestion map = QuestionOfQuery(parameters, MapParameters());
      if (ParseGridOption(map.grid) > MaximumGridRows) {
        throw UsageError("--grid: " + map.grid +
                         " is finer than this server computes (1 degree or more)");
      }
      CheckPictureSize(map.size);
      map.common.data = data;
      map.common.format = format;
      // A picture goes to -o -, the numbers to the reply without -o.
      const bool picture =
          std::any_of(std::begin(PictureFormats), std::end(PictureFormats),
                      [&](PictureFormat f) { return PictureFormatName(f) == format; });
      map.output = picture ? std::string(StandardOutputName) : "";
      // A few cores a map, so that two at once leave cores to the rest.
      map.jobs = std::max(1, DefaultJobs() / 4);
      return Answered([&](auto& c, auto& out) { return AnswerMap(map, c, out); }, context);
    }
  }
  return {};
}

bool IsGiven(const QueryParameters& parameters, std::string_view name) {
  return std::any_of(parameters.begin(), parameters.end(),
                     [&](const auto& parameter) { return parameter.first == name; });
}

template <typename Q>
std::vector<ParameterFacts> BoundFacts(const Parameters<Q>& declared) {
  std::vector<ParameterFacts> facts = FactsFor(declared, Doors::Query);
  for (ParameterFacts& each : facts) {
    const std::string bound = ServerBoundText(each.name);
    if (!bound.empty()) each.help += "; " + bound;
  }
  return facts;
}

}  // namespace

const ApiRoute* FindApiRoute(std::string_view path) {
  const auto route = std::find_if(std::begin(ApiRoutes), std::end(ApiRoutes),
                                  [&](const ApiRoute& r) { return r.path == path; });
  return route == std::end(ApiRoutes) ? nullptr : route;
}

std::vector<ParameterFacts> QueryParameterFacts(ApiQuestion question) {
  switch (question) {
    case ApiQuestion::Chart:
      return BoundFacts(ChartParameters());
    case ApiQuestion::Bands:
      return BoundFacts(BandsParameters());
    case ApiQuestion::Openings:
      return BoundFacts(OpeningsParameters());
    case ApiQuestion::Places:
      return BoundFacts(PlacesParameters());
    case ApiQuestion::Sunspots:
      return BoundFacts(SunspotsParameters());
    case ApiQuestion::Plot:
      return BoundFacts(PlotParameters());
    case ApiQuestion::Map:
      return BoundFacts(MapParameters());
  }
  return {};
}

std::string ServerBoundText(std::string_view name) {
  if (name == "place") return "at most " + std::to_string(MaximumPlaces) + " a request";
  if (name == "grid") {
    return "here at least " + std::to_string(180 / MaximumGridRows) + " degree";
  }
  if (name == "size") {
    return "here at most " + PictureSizeText(LargestServedPicture) + " pixels in all";
  }
  return "";
}

namespace {

Reply DocumentReply(int status, const Json& document) {
  std::ostringstream out;
  WriteJson(out, document);
  Reply reply;
  reply.status = status;
  reply.body = std::make_shared<const std::string>(std::move(out).str());
  reply.momentary = true;
  return reply;
}

}  // namespace

Reply ErrorReply(int status, const std::string& sentence) {
  return DocumentReply(status, Json{{"error", sentence}});
}

Reply ErrorReply(const UsageError& error) {
  Json document = {{"error", error.what()}};
  if (const std::string parameter = error.Parameter(); !parameter.empty()) {
    document["parameter"] = parameter;
  }
  document["reason"] = error.Reason();
  return DocumentReply(400, document);
}

bool IsCostly(const ApiRoute& route, const QueryParameters& parameters) {
  switch (route.question) {
    case ApiQuestion::Map:
      return true;
    case ApiQuestion::Plot:  // PNG: tens of milliseconds to encode, a third of a second at 4K
      return route.format == PictureFormatName(PictureFormat::Png);
    case ApiQuestion::Openings:
      return IsGiven(parameters, "table");
    default:
      return false;
  }
}

bool DependsOnMoment(const ApiRoute& route, const QueryParameters& parameters) {
  if (route.question == ApiQuestion::Places) return false;
  if (route.question == ApiQuestion::Sunspots) return !IsGiven(parameters, "date");
  return !IsGiven(parameters, "date") || !IsGiven(parameters, "time");
}

Reply AnswerQuery(const ApiRoute& route, const QueryParameters& parameters,
                  const QuestionContext& context, const std::string& data) {
  try {
    Reply reply;
    reply.contentType = std::string(route.contentType);
    reply.body =
        std::make_shared<const std::string>(AnswerDocument(route, parameters, context, data));
    reply.momentary = DependsOnMoment(route, parameters);
    return reply;
  } catch (const UsageError& error) {
    return ErrorReply(error);
  } catch (const FatalError& error) {
    return ErrorReply(503, error.what());
  }
}

}  // namespace wavco
