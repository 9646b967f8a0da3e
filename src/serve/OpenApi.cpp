#include "serve/OpenApi.h"

#include <sstream>
#include <stdexcept>

#include "questions/JsonOutput.h"
#include "serve/QueryDoor.h"
#include "serve/RigDocument.h"

namespace wavco {

namespace {

// The schema of one value of the parameter.
Json ValueSchema(const ParameterFacts& facts) {
  Json schema = {{"type", "string"}};
  switch (facts.kind) {
    case ParameterKind::Number:
    case ParameterKind::WholeNumber:
      schema["type"] = facts.kind == ParameterKind::Number ? "number" : "integer";
      if (facts.range) {
        schema["minimum"] = JsonNumber(facts.range->lowest);
        schema["maximum"] = JsonNumber(facts.range->highest);
      }
      if (facts.defaultIsValue) schema["default"] = JsonNumber(std::stof(facts.defaultText));
      break;
    case ParameterKind::Choice:
      schema["enum"] = facts.choices;
      break;
    case ParameterKind::Flag:
      schema["type"] = "boolean";
      break;
    case ParameterKind::Size:
      schema["pattern"] = "^[0-9]+[xX][0-9]+$";
      if (facts.defaultIsValue) schema["default"] = facts.defaultText;
      break;
    default:
      if (facts.defaultIsValue) schema["default"] = facts.defaultText;
      break;
  }
  return schema;
}

Json ParameterObject(const ParameterFacts& facts) {
  Json parameter = {{"name", facts.name},
                    {"in", "query"},
                    {"required", facts.required},
                    {"description", HelpLine(facts)}};
  if (facts.repeats) {
    parameter["schema"] = {{"type", "array"}, {"items", ValueSchema(facts)}};
    parameter["explode"] = true;
  } else {
    parameter["schema"] = ValueSchema(facts);
  }
  // The server's own word for the frequency: the rig's, resolved before the question is asked.
  if (facts.name == "freq") {
    parameter["description"] =
        parameter["description"].get<std::string>() + "; " + RigFrequencyWord +
        " for the rig's, with wavco serve --rig (503 while the rig is lost, 409 outside " +
        RangeText(FrequencyRangeMhz, " MHz") + ")";
    parameter["schema"] = {
        {"anyOf", {parameter["schema"], {{"type", "string"}, {"enum", {RigFrequencyWord}}}}}};
  }
  // A flag given alone ("?open") is true.
  if (facts.kind == ParameterKind::Flag) parameter["allowEmptyValue"] = true;
  return parameter;
}

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
  for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

std::string OpenApiDocument(std::string_view templateText, std::string_view version,
                            const HttpLimits& limits) {
  std::string text(templateText);
  ReplaceAll(text, "{target_bytes}", std::to_string(limits.targetBytes));
  ReplaceAll(text, "{header_bytes}", std::to_string(limits.headerBytes));
  ReplaceAll(text, "{frequency_range}", RangeText(FrequencyRangeMhz, " MHz"));
  Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) throw std::logic_error("the OpenAPI template is not JSON");
  document["info"]["version"] = std::string(version);
  for (const ApiRoute& route : ApiRoutes) {
    const std::string path(route.path);
    if (!document["paths"].contains(path)) {
      throw std::logic_error("the OpenAPI template lacks the path " + path);
    }
    Json parameters = Json::array();
    for (const ParameterFacts& facts : QueryParameterFacts(route.question)) {
      parameters.push_back(ParameterObject(facts));
    }
    document["paths"][path]["get"]["parameters"] = std::move(parameters);
  }
  std::ostringstream out;
  WriteJson(out, document);
  return std::move(out).str();
}

}  // namespace wavco
