// PicturesUnavailable for the programs that link the drawing itself (the tests and benchmarks):
// the drawing is part of the program, so it can always draw.

#include "pictures/Picture.h"

namespace wavco {

std::optional<std::string> PicturesUnavailable() { return std::nullopt; }

}  // namespace wavco
