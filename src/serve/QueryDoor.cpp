#include "serve/QueryDoor.h"

#include <algorithm>
#include <sstream>

#include "pictures/Picture.h"
#include "platform/FatalError.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/PictureOutput.h"
#include "questions/Questions.h"
#include "questions/UsageError.h"
#include "questions/WorldGrid.h"

namespace wavco {

namespace {

// A parameter of a question: its name, whether it may be repeated, and where it goes.
template <typename Question>
struct Field {
  const char* name;
  bool repeatable;
  void (*set)(Question&, const std::string&);
};

template <typename Question>
std::vector<Field<Question>> SettingFields() {
  return {
      {"date", false, [](Question& q, const std::string& v) { q.common.date = v; }},
      {"time", false, [](Question& q, const std::string& v) { q.common.time = v; }},
      {"freq", false, [](Question& q, const std::string& v) { q.common.freq = v; }},
      {"ssn", false, [](Question& q, const std::string& v) { q.common.ssn = v; }},
      {"flux", false, [](Question& q, const std::string& v) { q.common.flux = v; }},
      {"from", false, [](Question& q, const std::string& v) { q.common.from = v; }},
  };
}

template <typename Question>
std::vector<Field<Question>> PathFields() {
  std::vector<Field<Question>> fields = SettingFields<Question>();
  fields.push_back({"to", false, [](Question& q, const std::string& v) { q.places = {v}; }});
  return fields;
}

template <typename Question>
void Fill(Question& question, const QueryParameters& parameters,
          const std::vector<Field<Question>>& fields) {
  std::vector<std::string> seen;
  for (const auto& [name, value] : parameters) {
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&name = name](const auto& f) { return name == f.name; });
    if (field == fields.end()) {
      throw UsageError("\"" + name + "\" is not a parameter of this question").AtParameter(name);
    }
    if (!field->repeatable) {
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
        throw UsageError("\"" + name + "\" is given more than once").AtParameter(name);
      }
      seen.push_back(name);
    }
    field->set(question, value);
  }
}

bool FlagValue(const std::string& name, const std::string& value) {
  if (value.empty() || value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  throw UsageError(name + ": \"" + value + "\" is not true or false");
}

void CheckPictureSize(const std::string& size) {
  const PictureSize checked = ParseSizeOption(size);
  if (static_cast<long>(checked.width) * checked.height > MaximumPicturePixels) {
    throw UsageError("--size: " + size + " is larger than this server draws (3840x2160 pixels)");
  }
}

std::string Answered(const std::function<int(const QuestionContext&, std::ostream&)>& answer,
                     const QuestionContext& context) {
  std::ostringstream out;
  answer(context, out);
  return std::move(out).str();
}

std::string Body(ApiQuestion question, const QueryParameters& parameters,
                 const QuestionContext& context, const std::string& data) {
  switch (question) {
    case ApiQuestion::Chart: {
      ChartQuestion chart;
      Fill(chart, parameters, PathFields<ChartQuestion>());
      chart.common.data = data;
      chart.common.format = "json";
      return Answered([&](auto& c, auto& out) { return AnswerChart(chart, c, out); }, context);
    }
    case ApiQuestion::Bands: {
      BandsQuestion bands;
      auto fields = PathFields<BandsQuestion>();
      fields.push_back(
          {"band", false, [](BandsQuestion& q, const std::string& v) { q.bands = v; }});
      Fill(bands, parameters, fields);
      bands.common.data = data;
      bands.common.format = "json";
      return Answered([&](auto& c, auto& out) { return AnswerBands(bands, c, out); }, context);
    }
    case ApiQuestion::Openings: {
      OpeningsQuestion openings;
      auto fields = SettingFields<OpeningsQuestion>();
      fields.push_back({"place", true,
                        [](OpeningsQuestion& q, const std::string& v) { q.places.push_back(v); }});
      fields.push_back(
          {"list", false, [](OpeningsQuestion& q, const std::string& v) { q.list = v; }});
      fields.push_back({"table", true,
                        [](OpeningsQuestion& q, const std::string& v) { q.tables.push_back(v); }});
      fields.push_back({"open", false, [](OpeningsQuestion& q, const std::string& v) {
                          q.openOnly = FlagValue("--open", v);
                        }});
      fields.push_back(
          {"sort", false, [](OpeningsQuestion& q, const std::string& v) { q.sort = v; }});
      Fill(openings, parameters, fields);
      if (openings.places.size() > MaximumPlaces) {
        throw UsageError("too many places: at most " + std::to_string(MaximumPlaces) +
                         " a request, or a whole table by table=")
            .AtParameter("place");
      }
      openings.common.data = data;
      openings.common.format = "json";
      return Answered([&](auto& c, auto& out) { return AnswerOpenings(openings, c, out); },
                      context);
    }
    case ApiQuestion::Places: {
      PlacesQuestion places;
      Fill(places, parameters,
           {{"q", false, [](PlacesQuestion& q, const std::string& v) { q.query = v; }}});
      places.data = data;
      places.format = "json";
      return Answered([&](auto& c, auto& out) { return AnswerPlaces(places, c, out); }, context);
    }
    case ApiQuestion::Sunspots: {
      SunspotsQuestion sunspots;
      Fill(sunspots, parameters,
           {{"date", false, [](SunspotsQuestion& q, const std::string& v) { q.date = v; }}});
      sunspots.data = data;
      sunspots.format = "json";
      return Answered([&](auto& c, auto& out) { return AnswerSunspots(sunspots, c, out); },
                      context);
    }
    case ApiQuestion::PlotSvg:
    case ApiQuestion::PlotPng: {
      PlotQuestion plot;
      auto fields = PathFields<PlotQuestion>();
      fields.push_back({"size", false, [](PlotQuestion& q, const std::string& v) { q.size = v; }});
      fields.push_back(
          {"theme", false, [](PlotQuestion& q, const std::string& v) { q.theme = v; }});
      Fill(plot, parameters, fields);
      CheckPictureSize(plot.size);
      plot.common.data = data;
      plot.common.format = question == ApiQuestion::PlotSvg ? "svg" : "png";
      plot.output = "-";
      return Answered([&](auto& c, auto& out) { return AnswerPlot(plot, c, out); }, context);
    }
    case ApiQuestion::MapPng:
    case ApiQuestion::MapSvg:
    case ApiQuestion::MapJson:
    case ApiQuestion::MapCsv: {
      MapQuestion map;
      auto fields = SettingFields<MapQuestion>();
      fields.push_back({"grid", false, [](MapQuestion& q, const std::string& v) { q.grid = v; }});
      fields.push_back({"size", false, [](MapQuestion& q, const std::string& v) { q.size = v; }});
      fields.push_back({"theme", false, [](MapQuestion& q, const std::string& v) { q.theme = v; }});
      fields.push_back(
          {"projection", false, [](MapQuestion& q, const std::string& v) { q.projection = v; }});
      fields.push_back({"to", false, [](MapQuestion& q, const std::string& v) { q.to = v; }});
      Fill(map, parameters, fields);
      if (ParseGridOption(map.grid) > MaximumGridRows) {
        throw UsageError("--grid: " + map.grid +
                         " is finer than this server computes (1 degree or more)");
      }
      CheckPictureSize(map.size);
      map.common.data = data;
      const char* formats[] = {"png", "svg", "json", "csv"};
      map.common.format =
          formats[static_cast<int>(question) - static_cast<int>(ApiQuestion::MapPng)];
      map.output = question == ApiQuestion::MapPng || question == ApiQuestion::MapSvg ? "-" : "";
      // A few cores a map, so that two at once leave cores to the rest.
      map.jobs = std::max(1, DefaultJobs() / 4);
      return Answered([&](auto& c, auto& out) { return AnswerMap(map, c, out); }, context);
    }
  }
  return {};
}

const char* ContentType(ApiQuestion question) {
  switch (question) {
    case ApiQuestion::PlotSvg:
    case ApiQuestion::MapSvg:
      return "image/svg+xml";
    case ApiQuestion::PlotPng:
    case ApiQuestion::MapPng:
      return "image/png";
    case ApiQuestion::MapCsv:
      return "text/csv; charset=utf-8";
    default:
      return "application/json";
  }
}

bool Has(const QueryParameters& parameters, std::string_view name) {
  return std::any_of(parameters.begin(), parameters.end(),
                     [&](const auto& parameter) { return parameter.first == name; });
}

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

bool IsCostly(ApiQuestion question, const QueryParameters& parameters) {
  switch (question) {
    case ApiQuestion::MapPng:
    case ApiQuestion::MapSvg:
    case ApiQuestion::MapJson:
    case ApiQuestion::MapCsv:
    case ApiQuestion::PlotPng:  // tens of milliseconds to encode, a third of a second at 4K
      return true;
    case ApiQuestion::Openings:
      return Has(parameters, "table");
    default:
      return false;
  }
}

bool DependsOnMoment(ApiQuestion question, const QueryParameters& parameters) {
  if (question == ApiQuestion::Places) return false;
  if (question == ApiQuestion::Sunspots) return !Has(parameters, "date");
  return !Has(parameters, "date") || !Has(parameters, "time");
}

Reply AnswerQuery(ApiQuestion question, const QueryParameters& parameters,
                  const QuestionContext& context, const std::string& data) {
  try {
    Reply reply;
    reply.contentType = ContentType(question);
    reply.body = std::make_shared<const std::string>(Body(question, parameters, context, data));
    reply.momentary = DependsOnMoment(question, parameters);
    return reply;
  } catch (const UsageError& error) {
    return ErrorReply(error);
  } catch (const FatalError& error) {
    return ErrorReply(503, error.what());
  }
}

}  // namespace wavco
