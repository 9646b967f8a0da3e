#pragma once

#include <utility>

namespace wavco {

// The form a command writes its answer in: --format text, csv or json.
enum class OutputFormat { Text, Csv, JsonDocument };

// Each form by the name --format gives it, in the order the help lists them.
inline constexpr std::pair<const char*, OutputFormat> OutputFormatNames[] = {
    {"text", OutputFormat::Text}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::JsonDocument}};

// The name a command takes when no --format is given.
inline constexpr const char* DefaultFormatName = "text";

}  // namespace wavco
