#pragma once

#include <string>
#include <string_view>

#include "serve/HttpServer.h"

namespace wavco {

// The OpenAPI 3 description of /api/openapi.json: the template (openapi.json: the paths'
// summaries and responses, the components) with the program's version, the server's limits
// in place of {target_bytes} and {header_bytes}, the questions' frequencies in place of
// {frequency_range}, and each question path's parameters made from the declarations the query
// door takes (QueryParameterFacts), freq with the rig's word beside its numbers. A template without
// a path of ApiRoutes, or one that is not JSON, throws std::logic_error.
std::string OpenApiDocument(std::string_view templateText, std::string_view version,
                            const HttpLimits& limits);

}  // namespace wavco
