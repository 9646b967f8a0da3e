#pragma once

#include <cstdio>
#include <cstdlib>

namespace wavco {

// Stops the run when an invariant fails, naming it; libFuzzer then keeps the input as a crash.
inline void Require(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

}  // namespace wavco
