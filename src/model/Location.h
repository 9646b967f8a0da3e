#pragma once

#include <string>

namespace wavco {

// A named place. Degrees; latitude north positive, longitude WEST positive (east negative).
struct Location {
  std::string name;
  float latitude = 0;
  float longitude = 0;
};

}  // namespace wavco
