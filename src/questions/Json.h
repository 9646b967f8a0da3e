#pragma once

// The JSON document type by name only, for the headers that pass documents on; the units that
// build or write one include questions/JsonOutput.h.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace wavco {

// JSON objects keep their fields in the order they are written; numbers that are not whole are
// held as the 32-bit floats the programs compute.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

}  // namespace wavco
