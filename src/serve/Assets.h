#pragma once

#include <string_view>

namespace wavco {

// The dashboard's files and the OpenAPI description, compiled into the program.
extern const std::string_view DashboardPage;    // index.html
extern const std::string_view DashboardScript;  // dashboard.js
extern const std::string_view DashboardStyle;   // dashboard.css
extern const std::string_view DashboardIcon;    // favicon.svg
extern const std::string_view OpenApiText;      // openapi.json

}  // namespace wavco
