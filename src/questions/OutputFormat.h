#pragma once

namespace wavco {

// The form a command writes its answer in: --format text, csv or json.
enum class OutputFormat { Text, Csv, JsonDocument };

}  // namespace wavco
